#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// What the review prompt's conditions are judged on: sessions since the last crash, when
// the game was first launched, and the crash already taken into account.
//
// Stored as compact JSON under the setting "reviewConditions":
//     {"sessionsWithoutCrash":3,"firstLaunchTime":"2024-05-01 09:30:00",
//      "lastCrashReportDetected":"","promptShown":false}
// times in UTC, an empty text for none. A text with only "sessionsWithoutCrash" (as
// earlier versions stored it) reads with no first launch time, no crash and no prompt
// shown.
struct ReviewConditions {
    using Clock = std::chrono::system_clock;

    int sessionsWithoutCrash = 0;
    // None: not known yet.
    std::optional<Clock::time_point> firstLaunchTime;
    // The start time of the crashed session already taken into account.
    std::optional<Clock::time_point> lastCrashReportDetected;
    // The rate-us panel has opened on a new best score: it does not open on its own again.
    bool promptShown = false;

    std::string ToJson() const;
    // None, with `error` saying why, for a text that is not such a record.
    static std::optional<ReviewConditions> FromJson(std::string_view text, std::string& error);

    // "yyyy-MM-dd HH:mm:ss" in UTC, and back (none for any other text).
    static std::string TimeText(Clock::time_point time);
    static std::optional<Clock::time_point> ParseTime(std::string_view text);
};
