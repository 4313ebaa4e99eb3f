#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/MatchReportSource.h"
#include "progress/PlayerData.h"

// The report of one run (--report FILE.json): one JSON object with "frames",
// "sim_seconds", "wall_seconds", "scene" (the active scene at the end), "log_errors" (error
// and exception lines of the log), "seed", "match" (the match's fields, see
// MatchReportSource) and "player", the saved record as the run leaves it: "coins",
// "hardCurrency", "highestScore", "booster1Amount", "booster2Amount", "missions" (each with
// "missionName", "difficulty", "progress", "goal" and "rewardsGiven"), "ownedRooms" (the keys
// of the unlocked rooms, in unlock order) and "layout" (the room key of each floor, bottom
// first).
struct RunReport {
    int64_t frames = 0;
    double simSeconds = 0.0;
    double wallSeconds = 0.0;
    std::string scene;
    int logErrors = 0;
    uint32_t seed = 0;
    std::vector<MatchReportSource::Field> match;
    // None in a run that never opened the player's record.
    std::optional<PlayerData> player;

    std::string ToJsonText() const;
    // Writes the report to `path`; gives one line naming the path when it cannot.
    std::optional<std::string> WriteTo(const std::filesystem::path& path) const;
};
