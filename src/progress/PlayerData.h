#pragma once

#include <string>
#include <vector>

#include "common/Mission.h"

// Everything the player keeps between matches. PlayerDataManager owns the one copy and
// saves it as JSON text after every change; the members below are that text's members, by
// name and in order. A record made with no arguments is the zeroed record; `Init` turns it
// into a new player's record.
//
// A list or text that was never set is simply empty: it is saved as an empty array or "".
struct PlayerData {
    // Best match result in coins.
    int highestScore = 0;
    // Raises made through PlayerDataManager::HighScore(int).
    int highestScoreCount = 0;
    int coins = 0;
    // Sum of every positive amount of coins ever added.
    int total_coins = 0;
    int hardCurrency = 0;
    // Sum of every positive amount of hard currency ever added.
    int total_hardCurrency = 0;
    int exp = 0;
    // The result screen doubles every match's coins.
    bool hasDoubler = false;
    // Room unlocks made, random or bought.
    int unlockedFloorsCount = 0;
    // Keys (FloorSO::floorName) of the rooms still locked; rebuilt at every start.
    std::vector<std::string> floorsToUnlock;
    // Keys of the unlocked rooms, in unlock order.
    std::vector<std::string> unlockedFloors;
    // Unlocked rooms not yet placed on a floor.
    std::vector<std::string> neverEquippedFloors;
    // The room key of each floor, bottom floor first.
    std::vector<std::string> playersHotelLayout;
    std::vector<Mission> currentMissions;
    // When the mission set last changed, as local date-time text.
    std::string lastDateChagedMission;
    // The hard currency for completing the whole mission set has been given.
    bool hardCurrencyGivenForMissionPack = false;
    // Stop-spawn boosters owned.
    int booster1Amount = 0;
    // Clean-floor boosters owned.
    int booster2Amount = 0;

    // The hotel of a new player, bottom floor first.
    static const std::vector<std::string>& DefaultHotelLayout();

    // Makes a zeroed record a new player's record: the default hotel, no missions, no
    // never-placed rooms and no boosters.
    void Init();

    template <class V>
    void VisitFields(V& v) {
        v("highestScore", highestScore);
        v("highestScoreCount", highestScoreCount);
        v("coins", coins);
        v("total_coins", total_coins);
        v("hardCurrency", hardCurrency);
        v("total_hardCurrency", total_hardCurrency);
        v("exp", exp);
        v("hasDoubler", hasDoubler);
        v("unlockedFloorsCount", unlockedFloorsCount);
        v("floorsToUnlock", floorsToUnlock);
        v("unlockedFloors", unlockedFloors);
        v("neverEquippedFloors", neverEquippedFloors);
        v("playersHotelLayout", playersHotelLayout);
        v("currentMissions", currentMissions);
        v("lastDateChagedMission", lastDateChagedMission);
        v("hardCurrencyGivenForMissionPack", hardCurrencyGivenForMissionPack);
        v("booster1Amount", booster1Amount);
        v("booster2Amount", booster2Amount);
    }
};
