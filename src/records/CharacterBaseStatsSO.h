#pragma once

// Walking speed and scores of a guest kind. A delivery pays
// floor(score × stop multiplier × the leaving floor's points) coins.
struct CharacterBaseStatsSO {
    // Walking speed, world units per second.
    float speed = 2.0f;
    // Score of an ordinary delivery.
    int baseScore = 1;
    // Score of a delivery with the same-destination bonus.
    int matchedScore = 5;
    // Score of a family delivery, added to matchedScore when both bonuses apply.
    int familyScore = 10;

    template <class V>
    void VisitFields(V& v) {
        v("speed", speed);
        v("baseScore", baseScore);
        v("matchedScore", matchedScore);
        v("familyScore", familyScore);
    }
};
