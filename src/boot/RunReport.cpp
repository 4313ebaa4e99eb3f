/*
 * Turns the figures of a run into indented JSON text and writes that text to a file. The ordered
 * JSON type keeps keys in the order they are assigned, so reordering the assignments changes the
 * layout of the report.
 */
#include "boot/RunReport.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <variant>

namespace {

// Seconds to the microsecond, so 120 frames of 1/60 s read 2.0.
double Microseconds(double seconds) {
    // For one frame of 1/60 s, 0.0166666... becomes 16666.67 microseconds, rounds to 16667 and
    // comes back as 0.016667.
    return std::round(seconds * 1e6) / 1e6;
}

nlohmann::ordered_json PlayerJson(const PlayerData& record) {
    // Made an array explicitly, so that a record without missions gives [] and not null.
    nlohmann::ordered_json missions = nlohmann::ordered_json::array();
    for (const Mission& mission : record.currentMissions) {
        nlohmann::ordered_json entry;
        entry["missionName"] = mission.missionName;
        entry["difficulty"] = mission.difficulty;
        entry["progress"] = mission.progress;
        entry["goal"] = mission.goal;
        entry["rewardsGiven"] = mission.rewardsGiven;
        missions.push_back(std::move(entry));
    }
    nlohmann::ordered_json player;
    player["coins"] = record.coins;
    player["hardCurrency"] = record.hardCurrency;
    player["highestScore"] = record.highestScore;
    player["booster1Amount"] = record.booster1Amount;
    player["booster2Amount"] = record.booster2Amount;
    player["missions"] = std::move(missions);
    player["ownedRooms"] = record.unlockedFloors;
    player["layout"] = record.playersHotelLayout;
    return player;
}

}  // namespace

std::string RunReport::ToJsonText() const {
    nlohmann::ordered_json match = nlohmann::ordered_json::object();
    for (const MatchReportSource::Field& field : this->match) {
        // The visitor stores each value with the type the variant holds. If two fields share a
        // name, the later one replaces the earlier.
        std::visit([&](auto value) { match[field.name] = value; }, field.value);
    }
    nlohmann::ordered_json json;
    json["frames"] = frames;
    json["sim_seconds"] = Microseconds(simSeconds);
    json["wall_seconds"] = Microseconds(wallSeconds);
    json["scene"] = scene;
    json["log_errors"] = logErrors;
    json["seed"] = seed;
    json["match"] = std::move(match);
    if (player) {
        json["player"] = PlayerJson(*player);
    }
    return json.dump(2) + "\n";
}

std::optional<std::string> RunReport::WriteTo(const std::filesystem::path& path) const {
    // Binary mode keeps the line ends as "\n" on every platform, and an existing report is
    // replaced.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return "cannot write the report " + path.string() + ": " + std::strerror(errno);
    }
    file << ToJsonText();
    // Closing flushes the buffered text, so a late write failure, such as a full disk, shows in
    // the check below instead of being lost in the destructor.
    file.close();
    if (!file) {
        return "cannot write the report " + path.string();
    }
    return std::nullopt;
}
