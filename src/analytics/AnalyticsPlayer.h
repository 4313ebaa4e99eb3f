#pragma once

// What analytics reports of the player record: the balances, what was ever earned, the
// best score and the rooms unlocked. The caller that reads the record hands these in, so
// that analytics stays below the player data.
struct AnalyticsPlayer {
    int coins = 0;
    int total_coins = 0;
    int hardCurrency = 0;
    int total_hardCurrency = 0;
    int highestScore = 0;
    int highestScoreCount = 0;
    int unlockedFloorsCount = 0;
};
