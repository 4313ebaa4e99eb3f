#pragma once

#include <chrono>
#include <string>

// One of the player's current missions, made from a row of the mission table. The player
// record keeps the current missions, so every field but `missionDate` is saved with it, in
// this order and under these names.
class Mission {
public:
    std::string missionName;
    int tier = 0;
    std::string missionGroup;
    // "Single": the goal must be reached within one match.
    std::string type;
    // "Easy", "Medium" or "Hard".
    std::string difficulty;
    std::string description;
    int goal = 0;
    // The floor (1 to 5) the mission is about, or -1 for none.
    int objFloor = 0;
    int expRew = 0;
    // Coins paid when the reward is collected.
    int coinRew = 0;
    // May pass `goal`.
    int progress = 0;
    // Local time of creation; not saved.
    std::chrono::local_seconds missionDate{};
    // The coin reward has been paid.
    bool rewardsGiven = false;

    template <class V>
    void VisitFields(V& v) {
        v("missionName", missionName);
        v("tier", tier);
        v("missionGroup", missionGroup);
        v("type", type);
        v("difficulty", difficulty);
        v("description", description);
        v("goal", goal);
        v("objFloor", objFloor);
        v("expRew", expRew);
        v("coinRew", coinRew);
        v("progress", progress);
        v("rewardsGiven", rewardsGiven);
    }
};
