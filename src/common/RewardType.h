#pragma once

#include <string_view>

// The reward kinds a rewarded video can pay, by the names the requests carry. The quantity
// always comes from the request's `Amount`, not from the name.
struct RewardType {
    static constexpr std::string_view Give200Coins = "200Coins";
    static constexpr std::string_view GetHardCurrency = "100HardC";
    static constexpr std::string_view ReplaceMission = "ReplaceMission";
    static constexpr std::string_view DoubleCoins = "DoubleCoins";
};
