/*
 * Converts the review record to and from its JSON text. Both directions go through
 * StoredConditions, a flat copy in which times are text, and TimeText and ParseTime translate
 * between the two forms. Times are kept to the whole second, so a time read back can be slightly
 * earlier than the one stored.
 */
#include "frontend/ReviewConditions.h"

#include <charconv>
#include <cstdio>

#include "engine/json/Json.h"

namespace {

// The stored form: the times as text.
struct StoredConditions {
    int sessionsWithoutCrash = 0;
    std::string firstLaunchTime;
    std::string lastCrashReportDetected;
    bool promptShown = false;

    // The quoted names are the keys in the stored text; renaming one cuts existing records off
    // from that field.
    template <class V>
    void VisitFields(V& v) {
        v("sessionsWithoutCrash", sessionsWithoutCrash);
        v("firstLaunchTime", firstLaunchTime);
        v("lastCrashReportDetected", lastCrashReportDetected);
        v("promptShown", promptShown);
    }
};

// The whole slice must be digits: "1x" stops early and fails, and "-5" parses but is refused as
// negative. The caller must make sure the slice lies inside the text.
bool ReadNumber(std::string_view text, size_t at, size_t count, int& value) {
    const char* first = text.data() + at;
    const char* last = first + count;
    auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && value >= 0;
}

// The empty text fails ParseTime's length check, so "none" comes back as none.
std::string TimeOrEmpty(const std::optional<ReviewConditions::Clock::time_point>& time) {
    return time ? ReviewConditions::TimeText(*time) : std::string();
}

}  // namespace

std::string ReviewConditions::ToJson() const {
    // Filled by position, so the order must match the struct; swapping the two times would still
    // compile.
    StoredConditions stored{sessionsWithoutCrash, TimeOrEmpty(firstLaunchTime),
                            TimeOrEmpty(lastCrashReportDetected), promptShown};
    return engine::ToJsonText(stored, false);
}

std::optional<ReviewConditions> ReviewConditions::FromJson(std::string_view text,
                                                           std::string& error) {
    StoredConditions stored;
    if (auto failure = engine::FromJsonText(text, stored, "reviewConditions")) {
        error = failure->ToString();
        return std::nullopt;
    }
    ReviewConditions conditions;
    conditions.sessionsWithoutCrash = stored.sessionsWithoutCrash;
    // A time that cannot be parsed becomes none and does not fail the record.
    conditions.firstLaunchTime = ParseTime(stored.firstLaunchTime);
    conditions.lastCrashReportDetected = ParseTime(stored.lastCrashReportDetected);
    conditions.promptShown = stored.promptShown;
    return conditions;
}

std::string ReviewConditions::TimeText(Clock::time_point time) {
    using namespace std::chrono;
    auto secondsSince = floor<seconds>(time);
    auto day = floor<days>(secondsSince);
    year_month_day date{day};
    hh_mm_ss<seconds> clock{secondsSince - day};
    char text[32];
    std::snprintf(text, sizeof(text), "%04d-%02u-%02u %02d:%02d:%02d",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<ReviewConditions::Clock::time_point> ReviewConditions::ParseTime(
    std::string_view text) {
    using namespace std::chrono;
    int yearNumber = 0;
    int monthNumber = 0;
    int dayNumber = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // The length is tested first, which keeps every index and slice after it within the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':' || !ReadNumber(text, 0, 4, yearNumber) ||
        !ReadNumber(text, 5, 2, monthNumber) || !ReadNumber(text, 8, 2, dayNumber) ||
        !ReadNumber(text, 11, 2, hour) || !ReadNumber(text, 14, 2, minute) ||
        !ReadNumber(text, 17, 2, second)) {
        return std::nullopt;
    }
    year_month_day date{year{yearNumber}, month{static_cast<unsigned>(monthNumber)},
                        day{static_cast<unsigned>(dayNumber)}};
    // The calendar check refuses dates such as 2023-02-29. Hours, minutes and seconds need upper
    // limits only, as ReadNumber refuses negatives; 24:00:00 and a second of 60 are not accepted.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
}
