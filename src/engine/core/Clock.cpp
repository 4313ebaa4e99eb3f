#include "engine/core/Clock.h"

#include <ctime>

namespace engine {

Clock::LocalTime Clock::Now() const {
    using namespace std::chrono;
    if (fixed_) {
        return *fixed_;
    }
    auto now = time_point_cast<milliseconds>(system_clock::now());
    auto wholeSeconds = floor<seconds>(now);
    std::time_t since1970 = system_clock::to_time_t(wholeSeconds);
    std::tm local{};
    localtime_r(&since1970, &local);
    // The calendar fields of the local time, with the milliseconds of the system time.
    year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                        day{static_cast<unsigned>(local.tm_mday)}};
    return local_days{date} + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec} +
           (now - wholeSeconds);
}

}  // namespace engine
