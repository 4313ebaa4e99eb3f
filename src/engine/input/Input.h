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
// Pointers are the mouse and the fingers on a touch screen, each known by the number the
// platform gives it (the mouse, and a platform that tells fingers apart by nothing, use
// `mousePointer`), in screen pixels ((0, 0) lower-left, y up). Each pointer presses the
// interface on its own, so a thumb can hold one button while another finger taps a second
// (EventSystem); the presses and releases reach the buttons while the events are applied,
// at the start of the frame. "The pointer" of GetPointer and pointerPosition is the mouse or
// the first finger: the one that went down while no other was held.
class Input {
public:
    static constexpr int mousePointer = 0;

    // Stick values nearer 0 than this read 0, so a resting stick never drives anything;
    // beyond it the value is rescaled to reach 1 at the end of the travel.
    static constexpr float stickDeadZone = 0.2f;

    // One event as the sources queue it and the frame applies it.
    enum class EventKind { Key, Stick, PointerDown, PointerMove, PointerUp, ReleaseAll };
    struct Event {
        EventKind kind = EventKind::Key;
        // Key: which, and whether it went down or up.
        Key key = Key::UpArrow;
        bool down = false;
        // Stick: the vertical value.
        float value = 0.0f;
        // Pointer: where, in screen pixels, and which pointer.
        Vec2 position;
        int pointer = mousePointer;
        bool operator==(const Event&) const = default;
    };

    void QueueKey(Key key, bool down);
    // The gamepad's vertical stick or d-pad, -1 (down) to 1 (up); it holds until changed.
    void QueueStick(float vertical);
    void QueuePointerDown(Vec2 screen, int pointer = mousePointer);
    void QueuePointerMove(Vec2 screen, int pointer = mousePointer);
    void QueuePointerUp(Vec2 screen, int pointer = mousePointer);
    // Lets go of every key, the stick and the pointer, with no click: the window lost
    // focus or the application was paused.
    void QueueReleaseAll();

    // Frame step 1: applies the queued events.
    void BeginFrame();
    // The events waiting for the next BeginFrame, in order: what a recording of play keeps
    // of a frame's input.
    const std::vector<Event>& queued() const { return queue_; }

    // While a replay plays, the input comes from the recording alone: events queued by
    // anything else (a device, a handler) are dropped, and the recording's are queued with
    // QueueRecorded.
    void SetReplaying(bool replaying) { replaying_ = replaying; }
    void QueueRecorded(const Event& event) { queue_.push_back(event); }
    // A key, the stick or a pointer is held.
    bool AnythingHeld() const;

    // "Vertical": up arrow or W +1, down arrow or S -1 (both: 0), or the stick when it
    // is pushed further. Raw values, no smoothing. Any other axis name reads 0.
    float GetAxis(std::string_view name) const;
    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return downThisFrame_[Index(key)]; }
    // Back or Escape went down this frame.
    bool GetBackPressed() const { return GetKeyDown(Key::Escape); }

    // The pointer: held now; went down this frame; came up this frame.
    bool GetPointer() const { return pointerHeld_; }
    bool GetPointerDown() const { return pointerDown_; }
    bool GetPointerUp() const { return pointerUp_; }
    Vec2 pointerPosition() const { return pointerPosition_; }
    // Any pointer by its number: held now; came up this frame (it may be down again).
    bool IsPointerHeld(int pointer) const;
    bool GetPointerUp(int pointer) const;

    EventSystem& eventSystem() { return eventSystem_; }

private:
    static constexpr size_t keyCount = 6;
    struct Touch {
        int pointer = mousePointer;
        Vec2 position;
    };

    static size_t Index(Key key) { return static_cast<size_t>(key); }
    void Queue(const Event& event);
    void Apply(const Event& event);
    void QueuePointer(EventKind kind, Vec2 screen, int pointer);
    std::vector<Touch>::iterator Held(int pointer);

    std::vector<Event> queue_;
    std::vector<Event> applying_;
    bool replaying_ = false;
    std::array<bool, keyCount> held_{};
    std::array<bool, keyCount> downThisFrame_{};
    float stick_ = 0.0f;
    // Every pointer held now, in the order they went down, and those that came up this frame.
    std::vector<Touch> touches_;
    std::vector<int> upThisFrame_;
    // The pointer's number while it is held.
    int primary_ = mousePointer;
    bool pointerHeld_ = false;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    Vec2 pointerPosition_;
    EventSystem eventSystem_;
};

}  // namespace engine
