#pragma once

#include <optional>
#include <string_view>

#include "common/Mission.h"

namespace engine {
class Engine;
}

// Draws new missions from the mission table (MissionManager), with the run's random
// generator; a new mission's date is the engine clock's now.
class MissionDispacher {
public:
    // A new mission from an enabled row of that difficulty whose missionName equals none of
    // the five texts (slots a caller does not need stay empty), drawn uniformly.
    //
    // When every such row is excluded the draw loosens, with one log line: first a row may
    // bear an excluded name as long as its missionGroup is not excluded; then any enabled
    // row of the difficulty will do. None only when the table has no enabled row of that
    // difficulty at all (the table's loading has said so in the log).
    static std::optional<Mission> GetMission(engine::Engine& engine, std::string_view difficulty,
                                             std::string_view excludeType1 = {},
                                             std::string_view excludeType2 = {},
                                             std::string_view excludeType3 = {},
                                             std::string_view excludeType4 = {},
                                             std::string_view excludeType5 = {});
};
