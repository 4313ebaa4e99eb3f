#pragma once

#include <vector>

// What a match's end did to the player's missions (Mission_Ctl::EvaluateAndReward): the
// numbers the post-match screen animates, in the order it shows them. By the time the
// screen has this, everything in it is already saved.
struct MissionsEvaluation {
    struct Outcome {
        int goal = 0;
        // Before the match.
        int progressBefore = 0;
        // With the match's measure added (may pass the goal).
        int progressEvaluated = 0;
        // After the payout: an unfinished "Single" mission is back at 0.
        int progressAfter = 0;
        // Coins this match's end paid for the mission (into totalCoinsFromMissions); 0 when
        // it is unfinished or was paid before.
        int coinsPaid = 0;
    };

    // False when all three missions were completed before the match: nothing was evaluated,
    // and the all-done screen shows instead.
    bool evaluated = false;
    // One per current mission, in the order of the set (Easy, Medium, Hard).
    std::vector<Outcome> missions;
    int completedBefore = 0;
    int completedAfter = 0;
    // The sum of the missions' coinsPaid.
    int coinsPaid = 0;
    // Hard currency given for completing the set with this match; 0 when it was not
    // completed now or its reward was given before.
    int hardCurrencyGiven = 0;
};
