#pragma once

#include <string_view>

#include "engine/core/Events.h"

// Turns a reward kind (RewardType) into its effect, with the quantity of the request:
// coins, hard currency, or replacing mission `amount` (0 to 2) of the current set. Any other
// kind, "DoubleCoins" among them (the result screen doubles its coins itself), does nothing.
//
// The missions stand above the player data, so a mission to replace is announced with
// OnReplaceMission, to which the run's mission controller listens.
class RewardManager {
public:
    static void GiveReward(std::string_view rewardType, int amount);

    // Raised by a "ReplaceMission" reward with the index of the mission to replace.
    static engine::Events<int>& OnReplaceMission();
};
