#include "engine/core/Clock.h"

#include <ctime>

namespace engine {

Clock::Clock() : reading_(DeviceReading()) {}

Clock::LocalTime Clock::Now() const {
    return LocalTime{reading_.utc.time_since_epoch() + reading_.zoneOffset};
}

void Clock::BeginFrame() {
    if (set_) {
        return;
    }
    // A zone's offset changes only on a whole second, and asking the system for the local
    // calendar costs more than the rest of a frame's start: within the second of the last
    // reading its offset still holds.
    auto now =
        std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    if (std::chrono::floor<std::chrono::seconds>(now) ==
        std::chrono::floor<std::chrono::seconds>(reading_.utc)) {
        reading_.utc = now;
        return;
    }
    reading_ = DeviceReading();
}

void Clock::Set(LocalTime now) {
    Set(Reading{UtcTime{now.time_since_epoch() - reading_.zoneOffset}, reading_.zoneOffset});
}

void Clock::Set(Reading reading) {
    reading_ = reading;
    set_ = true;
}

Clock::Reading Clock::DeviceReading() {
    using namespace std::chrono;
    auto now = time_point_cast<milliseconds>(system_clock::now());
    auto wholeSeconds = floor<seconds>(now);
    std::time_t since1970 = system_clock::to_time_t(wholeSeconds);
    std::tm local{};
    localtime_r(&since1970, &local);
    // The calendar fields of the local time against the universal time give the zone's
    // offset, without relying on a platform's own field for it.
    year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                        day{static_cast<unsigned>(local.tm_mday)}};
    local_seconds localSeconds =
        local_days{date} + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
    seconds offset = localSeconds.time_since_epoch() - wholeSeconds.time_since_epoch();
    return Reading{now, offset};
}

}  // namespace engine
