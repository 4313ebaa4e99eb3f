#pragma once

#include <string>
#include <string_view>

// A request for a rewarded video: what it pays and for which advertising campaign the next
// video is pre-loaded. Made by each offer before it asks for a video.
struct RewardData {
    // A `RewardType` value; empty when the request names no kind.
    std::string RewardType;
    // How much; for "ReplaceMission" the index (0 to 2) of the mission to replace.
    int Amount = 0;
    std::string Campaing = "Default";

    RewardData() = default;
    RewardData(std::string_view rewardType, int amount) : RewardType(rewardType), Amount(amount) {}
};
