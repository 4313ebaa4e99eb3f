/*
 * Collects input as events and applies them in order at the start of a frame, so state stays
 * steady between BeginFrame calls. Keys, the stick and touches persist across frames, while the
 * down and up marks last for one. The first finger down while no primary is held becomes the
 * primary pointer, which drives the single-pointer state; presses, moves and releases of every
 * held finger also go to the event system.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Input::Queue(const Event& event) {
    // Every Queue function ends here, so live input is dropped during a replay.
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
    // The finite check comes first because clamp would let NaN through. A reading of 2.5 becomes
    // 1, and NaN or infinity becomes 0.
    event.value = std::isfinite(vertical) ? std::clamp(vertical, -1.0f, 1.0f) : 0.0f;
    Queue(event);
}

void Input::QueuePointer(EventKind kind, Vec2 screen, int pointer) {
    Event event;
    event.kind = kind;
    event.position = screen;
    event.pointer = pointer;
    Queue(event);
}

void Input::QueuePointerDown(Vec2 screen, int pointer) {
    QueuePointer(EventKind::PointerDown, screen, pointer);
}

void Input::QueuePointerMove(Vec2 screen, int pointer) {
    QueuePointer(EventKind::PointerMove, screen, pointer);
}

void Input::QueuePointerUp(Vec2 screen, int pointer) {
    QueuePointer(EventKind::PointerUp, screen, pointer);
}

void Input::QueueReleaseAll() {
    Event event;
    event.kind = EventKind::ReleaseAll;
    Queue(event);
}

void Input::BeginFrame() {
    // Only the one-frame marks are cleared; held keys and touches carry over until an event
    // releases them.
    downThisFrame_.fill(false);
    pointerDown_ = false;
    pointerUp_ = false;
    upThisFrame_.clear();
    // Events queued by handlers while these are applied wait for the next frame.
    applying_.swap(queue_);
    for (const Event& event : applying_) {
        Apply(event);
    }
    // Must be empty before the next swap, or old events would be applied again. Swapping also lets
    // both buffers keep their memory.
    applying_.clear();
    // A button that moved away from a still finger, or stopped taking presses, lets go.
    for (const Touch& touch : touches_) {
        eventSystem_.PointerMove(touch.position, touch.pointer);
    }
}

// The iterator is good only until the touch list changes.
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

void Input::Apply(const Event& event) {
    switch (event.kind) {
        case EventKind::Key: {
            size_t i = Index(event.key);
            // Repeated down events for a held key do not count as new presses. A press and release
            // within one frame still leaves the down mark set, though the key is no longer held.
            if (event.down && !held_[i]) {
                downThisFrame_[i] = true;
            }
            held_[i] = event.down;
            break;
        }
        case EventKind::Stick:
            stick_ = event.value;
            break;
        case EventKind::PointerDown: {
            auto held = Held(event.pointer);
            // A second down for a finger already held only moves it; the event system gets no
            // second press.
            if (held != touches_.end()) {
                held->position = event.position;
                if (pointerHeld_ && primary_ == event.pointer) {
                    pointerPosition_ = event.position;
                }
                break;
            }
            touches_.push_back({event.pointer, event.position});
            // Later fingers do not take over the primary role. If finger 1 is primary and lifts
            // while finger 2 stays down, finger 2 remains a plain touch, and the next new finger
            // becomes primary.
            if (!pointerHeld_) {
                primary_ = event.pointer;
                pointerHeld_ = true;
                pointerDown_ = true;
                pointerPosition_ = event.position;
            }
            eventSystem_.PointerDown(event.position, event.pointer);
            break;
        }
        case EventKind::PointerMove: {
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
        case EventKind::PointerUp: {
            if (!pointerHeld_ || primary_ == event.pointer) {
                pointerPosition_ = event.position;
            }
            auto held = Held(event.pointer);
            // A release with no matching press, such as one arriving after ReleaseAll, may move
            // the pointer but reports nothing.
            if (held == touches_.end()) {
                break;
            }
            // Erased before the event system is told, so code run by the release already finds
            // this finger not held.
            touches_.erase(held);
            upThisFrame_.push_back(event.pointer);
            if (pointerHeld_ && primary_ == event.pointer) {
                pointerHeld_ = false;
                pointerUp_ = true;
            }
            eventSystem_.PointerUp(event.position, event.pointer);
            break;
        }
        case EventKind::ReleaseAll:
            held_.fill(false);
            stick_ = 0.0f;
            // Each finger is recorded as released this frame, but the event system gets one cancel
            // instead of separate releases.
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

bool Input::AnythingHeld() const {
    for (bool held : held_) {
        if (held) {
            return true;
        }
    }
    return stick_ != 0.0f || !touches_.empty();
}

float Input::GetAxis(std::string_view name) const {
    if (name != "Vertical") {
        return 0.0f;
    }
    // Opposite keys cancel out to 0, which leaves the axis to the stick.
    float keys = 0.0f;
    if (held_[Index(Key::UpArrow)] || held_[Index(Key::W)]) {
        keys += 1.0f;
    }
    if (held_[Index(Key::DownArrow)] || held_[Index(Key::S)]) {
        keys -= 1.0f;
    }
    float magnitude = std::abs(stick_);
    // Rescales what lies beyond the dead zone so the value grows from 0 without a jump. With a
    // dead zone of 0.2, a stick at -0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and copysign makes it -0.5.
    float stick = magnitude < stickDeadZone
                      ? 0.0f
                      : std::copysign((magnitude - stickDeadZone) / (1.0f - stickDeadZone), stick_);
    // The stronger source wins and a tie goes to the keys, so a full stick cannot override a
    // single held key.
    return std::abs(stick) > std::abs(keys) ? stick : keys;
}

}  // namespace engine
