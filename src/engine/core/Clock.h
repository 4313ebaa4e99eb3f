#pragma once

#include <chrono>
#include <optional>

namespace engine {

// The device's wall clock in local time: what the calendar on the phone says, with no
// time zone attached. Game time (Time) stands still when the game pauses; this does not.
// Whatever follows real days and hours (the mission set's renewal) reads it here and never
// from the operating system, so a test or a developer tool can set "now".
class Clock {
public:
    using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

    // The set time when one was set, else the device's local time.
    LocalTime Now() const;
    // From here on Now() answers `now` until it is set again.
    void Set(LocalTime now) { fixed_ = now; }

private:
    std::optional<LocalTime> fixed_;
};

}  // namespace engine
