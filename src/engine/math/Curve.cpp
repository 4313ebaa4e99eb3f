/*
 * Evaluates a keyframed curve by finding the two keys around a time and blending their values and
 * slopes.
 */
#include "engine/math/Curve.h"

#include <algorithm>

namespace engine {

float Curve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // Finds the first key strictly later than `time`. The early returns guarantee a key on both
    // sides, and of keys sharing a time the last becomes `a`, so `span` is above zero.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float span = b.time - a.time;
    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    // Halfway, at s = 0.5, the four weights are 0.5, 0.125, 0.5 and -0.125.
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time; the Hermite basis wants them per segment.
    return h00 * a.value + h10 * a.outTangent * span + h01 * b.value + h11 * b.inTangent * span;
}

bool Curve::KeysInTimeOrder() const {
    return std::is_sorted(keys.begin(), keys.end(),
                          [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

}  // namespace engine
