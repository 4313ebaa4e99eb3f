#pragma once

#include <utility>
#include <vector>

#include "engine/math/Keyframe.h"

namespace engine {

// A keyframed curve drawn by a designer, such as the wait between guests over match time.
// Between two keys it is the cubic Hermite spline through their values with the first key's
// out-tangent and the second key's in-tangent; before the first key it holds the first
// value, after the last key the last value. A curve without keys is 0 everywhere.
//
// In JSON: {"keys": [{"time": 0, "value": 3.2, "inTangent": 0, "outTangent": -0.013}, ...]},
// keys in time order.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {}

    float Evaluate(float time) const;
    // True when no key comes before the one ahead of it; Evaluate needs it.
    bool KeysInTimeOrder() const;

    template <class V>
    void VisitFields(V& v) {
        v("keys", keys);
    }

    std::vector<Keyframe> keys;
};

}  // namespace engine
