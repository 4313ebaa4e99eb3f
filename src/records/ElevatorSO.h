#pragma once

// The elevator's physical tuning, copied into the elevator when a match starts. Distances
// are world units (floors stand 1.6 apart), speeds world units per second.
struct ElevatorSO {
    // Horizontal spacing of the cabin's standing slots.
    float currentGapOfPositions = 0.28f;
    // Travel speed under the player's hand, before the ramp and the weight division.
    float speed = 0.0f;
    // Seconds of the ramp from standstill to full speed.
    float accelerationTime = 0.1f;
    // Speed of the glide that centres the cabin on a floor after release.
    float autoAdjustSpeed = 0.0f;
    // Standing slots: the capacity.
    int positions = 3;
    // Speed of the door's fade.
    float doorSpeed = 0.0f;
    // Base weight; travel speed is divided by it plus the riders' weight modifiers.
    float weight = 1.0f;
    // Fractions of half the distance between floors under which a stop is perfect / good.
    float perfectSnap = 0.05f;
    float goodSnap = 0.25f;
    // Clamp of the total weight in the travelled-distance statistic only.
    float weightMinClamp = 0.2f;
    float weightMaxClamp = 3.5f;

    template <class V>
    void VisitFields(V& v) {
        v("currentGapOfPositions", currentGapOfPositions);
        v("speed", speed);
        v("accelerationTime", accelerationTime);
        v("autoAdjustSpeed", autoAdjustSpeed);
        v("positions", positions);
        v("doorSpeed", doorSpeed);
        v("weight", weight);
        v("perfectSnap", perfectSnap);
        v("goodSnap", goodSnap);
        v("weightMinClamp", weightMinClamp);
        v("weightMaxClamp", weightMaxClamp);
    }
};
