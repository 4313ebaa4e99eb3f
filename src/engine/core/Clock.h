#pragma once

#include <chrono>

namespace engine {

// The device's wall clock: what the calendar on the phone says, in local time with no time
// zone attached (Now) and as universal time (UtcNow). Game time (Time) stands still when
// the game pauses; this does not. Whatever follows real days and hours (the mission set's
// renewal, the review prompt's hours since the first launch) reads it here and never from
// the operating system, so a test, a developer tool or a replay can set "now".
//
// The clock is read once a frame, at its start (BeginFrame), and answers that reading for
// the whole frame and until the next one: everything a frame runs agrees on "now", and a
// recording of play can keep one reading a frame and give each frame of a replay exactly
// the time it had.
class Clock {
public:
    using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;
    using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;
    // One reading: the universal time, and how far the local time of the device's zone is
    // ahead of it.
    struct Reading {
        UtcTime utc;
        std::chrono::seconds zoneOffset{0};
        bool operator==(const Reading&) const = default;
    };

    // Read from the device at once.
    Clock();

    LocalTime Now() const;
    UtcTime UtcNow() const { return reading_.utc; }
    const Reading& reading() const { return reading_; }

    // Frame step 1: reads the device again, unless the time was set.
    void BeginFrame();
    // From here on the clock answers `now` (in the zone of the last reading) until it is set
    // again.
    void Set(LocalTime now);
    void Set(Reading reading);

    // What the device says now.
    static Reading DeviceReading();

private:
    Reading reading_;
    bool set_ = false;
};

}  // namespace engine
