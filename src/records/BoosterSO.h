#pragma once

namespace engine {
struct Template;
}

// A booster kind: "StopSpawn" holds the spawning for a while, "CleanFloor" empties the
// most crowded floor's queue.
struct BoosterSO {
    // Carried by the record; nothing reads it.
    int boosterNumber = 0;
    // Seconds the stop-spawn booster holds spawning.
    float effectTime = 5.0f;
    // Seconds the booster's button stays in cooldown after use.
    float cooldownTime = 30.0f;
    // Carried by the record; nothing reads it.
    const BoosterSO* scriptableObjReplacement = nullptr;
    // The effect shown when the booster is used. Required.
    const engine::Template* animationTemplate = nullptr;

    template <class V>
    void VisitFields(V& v) {
        v("boosterNumber", boosterNumber);
        v("effectTime", effectTime);
        v("cooldownTime", cooldownTime);
        v("scriptableObjReplacement", scriptableObjReplacement);
        v("animationTemplate", animationTemplate);
    }
};
