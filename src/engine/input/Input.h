#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// The keys the game reads. The platform maps its devices onto them (a phone's back
// button is Escape). F3 is a developer's key: it toggles the frame statistics of a
// development build.
enum class Key { UpArrow, DownArrow, W, S, Escape, F3 };

// The input the game reads, as one snapshot per frame. Input sources (the platform, the
// autoplay player, tests) queue events whenever they like; the engine applies them in
// order at the start of the frame (BeginFrame), so everything a frame runs sees the same
// input, and an event queued during a frame counts from the next one.
//
// The pointer is the mouse or the first finger, in screen pixels ((0, 0) lower-left,
// y up). While the events are applied, presses and releases also go to the interface
// (EventSystem): the buttons' own notifications happen then, at the start of the frame.
class Input {
public:
    // Stick values nearer 0 than this read 0, so a resting stick never drives anything;
    // beyond it the value is rescaled to reach 1 at the end of the travel.
    static constexpr float stickDeadZone = 0.2f;

    void QueueKey(Key key, bool down);
    // The gamepad's vertical stick or d-pad, -1 (down) to 1 (up); it holds until changed.
    void QueueStick(float vertical);
    void QueuePointerDown(Vec2 screen);
    void QueuePointerMove(Vec2 screen);
    void QueuePointerUp(Vec2 screen);
    // Lets go of every key, the stick and the pointer, with no click: the window lost
    // focus or the application was paused.
    void QueueReleaseAll();

    // Frame step 1: applies the queued events.
    void BeginFrame();

    // "Vertical": up arrow or W +1, down arrow or S -1 (both: 0), or the stick when it
    // is pushed further. Raw values, no smoothing. Any other axis name reads 0.
    float GetAxis(std::string_view name) const;
    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return downThisFrame_[Index(key)]; }
    // Back or Escape went down this frame.
    bool GetBackPressed() const { return GetKeyDown(Key::Escape); }

    // Held now; went down this frame; came up this frame.
    bool GetPointer() const { return pointerHeld_; }
    bool GetPointerDown() const { return pointerDown_; }
    bool GetPointerUp() const { return pointerUp_; }
    Vec2 pointerPosition() const { return pointerPosition_; }

    EventSystem& eventSystem() { return eventSystem_; }

private:
    static constexpr size_t keyCount = 6;
    enum class Kind { Key, Stick, PointerDown, PointerMove, PointerUp, ReleaseAll };
    struct Queued {
        Kind kind = Kind::Key;
        Key key = Key::UpArrow;
        bool down = false;
        float value = 0.0f;
        Vec2 position;
    };

    static size_t Index(Key key) { return static_cast<size_t>(key); }
    void Apply(const Queued& event);

    std::vector<Queued> queue_;
    std::vector<Queued> applying_;
    std::array<bool, keyCount> held_{};
    std::array<bool, keyCount> downThisFrame_{};
    float stick_ = 0.0f;
    bool pointerHeld_ = false;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    Vec2 pointerPosition_;
    EventSystem eventSystem_;
};

}  // namespace engine
