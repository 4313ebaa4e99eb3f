#pragma once

#include "engine/math/Curve.h"

// The rules of a match. Two records exist: the normal one, which every reader outside the
// match's spawning uses, and the tutorial one, of which only the first three fields are
// taken, in a tutorial match.
struct GameVars {
    // Effective match time in seconds to the wait in seconds before the next guest.
    engine::Curve spawnCurve;
    // A guest is special when a draw from 0 to 100 (inclusive) is at most this.
    float specialCharProb = 5.0f;
    // After this many normal guests in a row the next one is special.
    int maxCharsWithoutSpecial = 30;
    float perfectSnapMultiplier = 3.0f;
    float goodSnapMultiplier = 2.0f;
    // Bounds in seconds of the wait before the next hotel event.
    float minTimeForEvent = 45.0f;
    float maxTimeForEvent = 60.0f;
    int positionsPerFloor = 7;
    // Occupied slots on the most crowded floor from which the fast music plays.
    int numberOfCharsForFastMusic = 5;
    int floorHardCurrencyPrice = 200;
    int gatchaPrice = 1000;
    int hardCurrencyRewardForAllMissionsCompleted = 5;
    int hoursForNewMission = 3;

    template <class V>
    void VisitFields(V& v) {
        v("spawnCurve", spawnCurve);
        v("specialCharProb", specialCharProb);
        v("maxCharsWithoutSpecial", maxCharsWithoutSpecial);
        v("perfectSnapMultiplier", perfectSnapMultiplier);
        v("goodSnapMultiplier", goodSnapMultiplier);
        v("minTimeForEvent", minTimeForEvent);
        v("maxTimeForEvent", maxTimeForEvent);
        v("positionsPerFloor", positionsPerFloor);
        v("numberOfCharsForFastMusic", numberOfCharsForFastMusic);
        v("floorHardCurrencyPrice", floorHardCurrencyPrice);
        v("gatchaPrice", gatchaPrice);
        v("hardCurrencyRewardForAllMissionsCompleted", hardCurrencyRewardForAllMissionsCompleted);
        v("hoursForNewMission", hoursForNewMission);
    }
};
