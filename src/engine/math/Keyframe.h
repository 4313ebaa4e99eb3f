#pragma once

namespace engine {

// One key of a designer curve: the value at a time and the slopes (value per unit of time)
// at which the curve arrives at the key and leaves it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    template <class V>
    void VisitFields(V& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }
};

}  // namespace engine
