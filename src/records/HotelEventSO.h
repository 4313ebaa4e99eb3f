#pragma once

namespace engine {
struct Template;
}

// A hotel event kind (thief, coin sucker, power outage). The time to stop it is drawn from
// minTime..maxTime and the taps needed from minTaps..maxTaps, both ends included.
struct HotelEventSO {
    float minTime = 0.0f;
    float maxTime = 0.0f;
    int minTaps = 0;
    int maxTaps = 0;
    // Bubble art the event button shows. Required.
    const engine::Template* tapImage = nullptr;
    // The event's object, placed under the building when the event starts. Required.
    const engine::Template* objectTemplate = nullptr;

    template <class V>
    void VisitFields(V& v) {
        v("minTime", minTime);
        v("maxTime", maxTime);
        v("minTaps", minTaps);
        v("maxTaps", maxTaps);
        v("tapImage", tapImage);
        v("objectTemplate", objectTemplate);
    }
};
