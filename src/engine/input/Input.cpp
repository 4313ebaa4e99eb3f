#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Input::Queue(const Event& event) {
    if (!replaying_) {
        queue_.push_back(event);
    }
}

void Input::QueueKey(Key key, bool down) {
    Event event;
    event.kind = EventKind::Key;
    event.key = key;
    event.down = down;
    Queue(event);
}

void Input::QueueStick(float vertical) {
    Event event;
    event.kind = EventKind::Stick;
    event.value = std::isfinite(vertical) ? std::clamp(vertical, -1.0f, 1.0f) : 0.0f;
    Queue(event);
}

void Input::QueuePointerDown(Vec2 screen) {
    Event event;
    event.kind = EventKind::PointerDown;
    event.position = screen;
    Queue(event);
}

void Input::QueuePointerMove(Vec2 screen) {
    Event event;
    event.kind = EventKind::PointerMove;
    event.position = screen;
    Queue(event);
}

void Input::QueuePointerUp(Vec2 screen) {
    Event event;
    event.kind = EventKind::PointerUp;
    event.position = screen;
    Queue(event);
}

void Input::QueueReleaseAll() {
    Event event;
    event.kind = EventKind::ReleaseAll;
    Queue(event);
}

void Input::BeginFrame() {
    downThisFrame_.fill(false);
    pointerDown_ = false;
    pointerUp_ = false;
    // Events queued by handlers while these are applied wait for the next frame.
    applying_.swap(queue_);
    for (const Event& event : applying_) {
        Apply(event);
    }
    applying_.clear();
    // A button that moved away from a still finger, or stopped taking presses, lets go.
    if (pointerHeld_) {
        eventSystem_.PointerMove(pointerPosition_);
    }
}

void Input::Apply(const Event& event) {
    switch (event.kind) {
        case EventKind::Key: {
            size_t i = Index(event.key);
            if (event.down && !held_[i]) {
                downThisFrame_[i] = true;
            }
            held_[i] = event.down;
            break;
        }
        case EventKind::Stick:
            stick_ = event.value;
            break;
        case EventKind::PointerDown:
            pointerPosition_ = event.position;
            if (!pointerHeld_) {
                pointerHeld_ = true;
                pointerDown_ = true;
                eventSystem_.PointerDown(event.position);
            }
            break;
        case EventKind::PointerMove:
            pointerPosition_ = event.position;
            if (pointerHeld_) {
                eventSystem_.PointerMove(event.position);
            }
            break;
        case EventKind::PointerUp:
            pointerPosition_ = event.position;
            if (pointerHeld_) {
                pointerHeld_ = false;
                pointerUp_ = true;
                eventSystem_.PointerUp(event.position);
            }
            break;
        case EventKind::ReleaseAll:
            held_.fill(false);
            stick_ = 0.0f;
            if (pointerHeld_) {
                pointerHeld_ = false;
                pointerUp_ = true;
                eventSystem_.PointerCancel();
            }
            break;
    }
}

bool Input::AnythingHeld() const {
    for (bool held : held_) {
        if (held) {
            return true;
        }
    }
    return stick_ != 0.0f || pointerHeld_;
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
