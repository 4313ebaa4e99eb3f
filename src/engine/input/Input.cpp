#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Input::QueueKey(Key key, bool down) {
    Queued event;
    event.kind = Kind::Key;
    event.key = key;
    event.down = down;
    queue_.push_back(event);
}

void Input::QueueStick(float vertical) {
    Queued event;
    event.kind = Kind::Stick;
    event.value = std::isfinite(vertical) ? std::clamp(vertical, -1.0f, 1.0f) : 0.0f;
    queue_.push_back(event);
}

void Input::QueuePointer(Kind kind, Vec2 screen, int pointer) {
    Queued event;
    event.kind = kind;
    event.position = screen;
    event.pointer = pointer;
    queue_.push_back(event);
}

void Input::QueuePointerDown(Vec2 screen, int pointer) {
    QueuePointer(Kind::PointerDown, screen, pointer);
}

void Input::QueuePointerMove(Vec2 screen, int pointer) {
    QueuePointer(Kind::PointerMove, screen, pointer);
}

void Input::QueuePointerUp(Vec2 screen, int pointer) {
    QueuePointer(Kind::PointerUp, screen, pointer);
}

void Input::QueueReleaseAll() {
    Queued event;
    event.kind = Kind::ReleaseAll;
    queue_.push_back(event);
}

void Input::BeginFrame() {
    downThisFrame_.fill(false);
    pointerDown_ = false;
    pointerUp_ = false;
    upThisFrame_.clear();
    // Events queued by handlers while these are applied wait for the next frame.
    applying_.swap(queue_);
    for (const Queued& event : applying_) {
        Apply(event);
    }
    applying_.clear();
    // A button that moved away from a still finger, or stopped taking presses, lets go.
    for (const Touch& touch : touches_) {
        eventSystem_.PointerMove(touch.position, touch.pointer);
    }
}

std::vector<Input::Touch>::iterator Input::Held(int pointer) {
    return std::find_if(touches_.begin(), touches_.end(),
                        [pointer](const Touch& touch) { return touch.pointer == pointer; });
}

bool Input::IsPointerHeld(int pointer) const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [pointer](const Touch& touch) { return touch.pointer == pointer; });
}

bool Input::GetPointerUp(int pointer) const {
    return std::find(upThisFrame_.begin(), upThisFrame_.end(), pointer) != upThisFrame_.end();
}

void Input::Apply(const Queued& event) {
    switch (event.kind) {
        case Kind::Key: {
            size_t i = Index(event.key);
            if (event.down && !held_[i]) {
                downThisFrame_[i] = true;
            }
            held_[i] = event.down;
            break;
        }
        case Kind::Stick:
            stick_ = event.value;
            break;
        case Kind::PointerDown: {
            auto held = Held(event.pointer);
            if (held != touches_.end()) {
                held->position = event.position;
                if (pointerHeld_ && primary_ == event.pointer) {
                    pointerPosition_ = event.position;
                }
                break;
            }
            touches_.push_back({event.pointer, event.position});
            if (!pointerHeld_) {
                primary_ = event.pointer;
                pointerHeld_ = true;
                pointerDown_ = true;
                pointerPosition_ = event.position;
            }
            eventSystem_.PointerDown(event.position, event.pointer);
            break;
        }
        case Kind::PointerMove: {
            // The mouse moving with no button down still moves the pointer.
            if (!pointerHeld_ || primary_ == event.pointer) {
                pointerPosition_ = event.position;
            }
            auto held = Held(event.pointer);
            if (held != touches_.end()) {
                held->position = event.position;
                eventSystem_.PointerMove(event.position, event.pointer);
            }
            break;
        }
        case Kind::PointerUp: {
            if (!pointerHeld_ || primary_ == event.pointer) {
                pointerPosition_ = event.position;
            }
            auto held = Held(event.pointer);
            if (held == touches_.end()) {
                break;
            }
            touches_.erase(held);
            upThisFrame_.push_back(event.pointer);
            if (pointerHeld_ && primary_ == event.pointer) {
                pointerHeld_ = false;
                pointerUp_ = true;
            }
            eventSystem_.PointerUp(event.position, event.pointer);
            break;
        }
        case Kind::ReleaseAll:
            held_.fill(false);
            stick_ = 0.0f;
            for (const Touch& touch : touches_) {
                upThisFrame_.push_back(touch.pointer);
            }
            touches_.clear();
            if (pointerHeld_) {
                pointerHeld_ = false;
                pointerUp_ = true;
            }
            eventSystem_.PointerCancel();
            break;
    }
}

float Input::GetAxis(std::string_view name) const {
    if (name != "Vertical") {
        return 0.0f;
    }
    float keys = 0.0f;
    if (held_[Index(Key::UpArrow)] || held_[Index(Key::W)]) {
        keys += 1.0f;
    }
    if (held_[Index(Key::DownArrow)] || held_[Index(Key::S)]) {
        keys -= 1.0f;
    }
    float magnitude = std::abs(stick_);
    float stick = magnitude < stickDeadZone
                      ? 0.0f
                      : std::copysign((magnitude - stickDeadZone) / (1.0f - stickDeadZone), stick_);
    return std::abs(stick) > std::abs(keys) ? stick : keys;
}

}  // namespace engine
