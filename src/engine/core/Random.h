#pragma once

#include <cstdint>

#include "engine/math/Vec3.h"

namespace engine {

// The one seeded random generator of a run (xoshiro128**). Integer ranges include the
// lower bound and exclude the upper; float ranges include both ends.
class Random {
public:
    explicit Random(uint32_t seed = 1) { InitState(seed); }

    void InitState(uint32_t seed);
    // Uniform in [lo, hiExclusive); returns lo when the range is empty.
    int Range(int lo, int hiExclusive);
    // Uniform in [lo, hi], both ends reachable.
    float Range(float lo, float hi);
    // Uniform in [0, 1], both ends reachable.
    float Value();
    Vec3 InsideUnitSphere();

private:
    uint32_t Next();
    uint32_t state_[4] = {};
};

}  // namespace engine
