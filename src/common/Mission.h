#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>

// One of the player's current missions, made from a row of the mission table
// (MissionDispacher). The player record keeps the current missions, so every field but
// `missionDate` is saved with it, in this order and under these names.
class Mission {
public:
    // The difficulties a set holds, in the order of the set.
    static constexpr std::array<std::string_view, 3> difficulties = {"Easy", "Medium", "Hard"};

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

    // Adds to the progress of a mission not yet completed; the sum may pass the goal.
    void AddProgress(int value);
    int GetProgress() const { return progress; }
    bool IsCompleted() const { return progress >= goal; }
    // A "Single" mission that did not reach its goal starts again from 0.
    void ResetIfSingleAndNotCompleted();
    // How much of the goal `progress` is, from 0 to 1: what a progress bar shows.
    float GetCompletionPropertion() const { return CompletionShare(progress, goal); }
    // The same for any progress value; a goal below 1 counts as reached.
    static float CompletionShare(int progress, int goal);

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
