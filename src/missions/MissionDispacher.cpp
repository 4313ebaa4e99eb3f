/*
 * Makes a new mission by picking a random table row of the wanted difficulty and copying it into a
 * Mission. GetMission gathers the rows that pass the current exclusion rule and loosens the rule
 * only when no row is left. The row picked goes to FromRow, which sets the floor and the date. The
 * table itself is only read, and must be loaded before the first draw.
 */
#include "missions/MissionDispacher.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "missions/MissionManager.h"
#include "missions/MissionRaw.h"

namespace {

constexpr int firstFloor = 1;
constexpr int lastFloor = 5;

using Exclusions = std::array<std::string_view, 5>;

// Unused exclusion slots are empty strings, so an empty name or group must not count as a match;
// otherwise a row without a group would be excluded by every unused slot.
bool Excluded(const Exclusions& exclusions, std::string_view text) {
    return !text.empty() &&
           std::find(exclusions.begin(), exclusions.end(), text) != exclusions.end();
}

// For the log: the slots "A", "", "B" read as 'A', 'B'.
std::string Listed(const Exclusions& exclusions) {
    std::string list;
    for (std::string_view text : exclusions) {
        if (!text.empty()) {
            list += (list.empty() ? "'" : ", '") + std::string(text) + "'";
        }
    }
    return list;
}

// A new mission from the row, progress 0. A floor mission ("X" in variableB) draws its floor
// and writes it for every capital X of the description.
Mission FromRow(const MissionRaw& row, engine::Random& random, std::chrono::local_seconds now) {
    Mission mission;
    mission.missionName = row.missionName;
    mission.tier = row.tier;
    mission.missionGroup = row.missionGroup;
    mission.type = row.type;
    mission.difficulty = row.difficulty;
    mission.description = row.description;
    mission.goal = row.variableA;
    // -1 marks a mission without a floor; it stays so unless variableB is exactly "X", and an X in
    // the description is then left as it is.
    mission.objFloor = -1;
    mission.expRew = row.expRew;
    mission.coinRew = row.coinRew;
    mission.missionDate = now;
    if (row.variableB != "X") {
        return mission;
    }
    // The upper bound of Range is exclusive, hence the + 1 to reach floor 5.
    mission.objFloor = random.Range(firstFloor, lastFloor + 1);
    const std::string floorText = std::to_string(mission.objFloor);
    std::string& text = mission.description;
    // The search goes on behind the inserted number. With floor 3, "Floor X, then X" becomes
    // "Floor 3, then 3".
    for (size_t at = text.find('X'); at != std::string::npos;
         at = text.find('X', at + floorText.size())) {
        text.replace(at, 1, floorText);
    }
    return mission;
}

}  // namespace

std::optional<Mission> MissionDispacher::GetMission(
    engine::Engine& engine, std::string_view difficulty, std::string_view excludeType1,
    std::string_view excludeType2, std::string_view excludeType3, std::string_view excludeType4,
    std::string_view excludeType5) {
    const Exclusions exclusions = {excludeType1, excludeType2, excludeType3, excludeType4,
                                   excludeType5};
    // The strict rule, then a repeated name outside the excluded groups, then any row.
    enum class Rule { Names, Groups, None };
    // Points into the table's own rows, which stay in place during the draw. A later rule is tried
    // only while this is still empty, so no row gets in twice.
    std::vector<const MissionRaw*> candidates;
    for (Rule rule : {Rule::Names, Rule::Groups, Rule::None}) {
        for (const MissionRaw& row : MissionManager::missionRawList()) {
            if (!row.enabled || row.difficulty != difficulty) {
                continue;
            }
            // The same five texts are compared with the name under the first rule and with the
            // group under the second, whichever of the two the caller passed in.
            if ((rule == Rule::Names && Excluded(exclusions, row.missionName)) ||
                (rule == Rule::Groups && Excluded(exclusions, row.missionGroup))) {
                continue;
            }
            candidates.push_back(&row);
        }
        if (candidates.empty()) {
            continue;
        }
        if (rule != Rule::Names) {
            engine.log().Warning("MissionDispacher: every " + std::string(difficulty) +
                                 " mission is excluded by " + Listed(exclusions) +
                                 (rule == Rule::Groups
                                      ? "; drew one whose name repeats but whose group does not"
                                      : "; drew one regardless"));
        }
        // The bound is exclusive here too, so the index stays below the size; the list can't be
        // empty at this point.
        const MissionRaw& drawn = *candidates[static_cast<size_t>(
            engine.random().Range(0, static_cast<int>(candidates.size())))];
        return FromRow(drawn, engine.random(),
                       std::chrono::floor<std::chrono::seconds>(engine.clock().Now()));
    }
    return std::nullopt;
}
