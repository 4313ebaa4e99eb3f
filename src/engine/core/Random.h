#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Vec3.h"

namespace engine {

// The one seeded random generator of a run (xoshiro128**). Integer ranges include the
// lower bound and exclude the upper; float ranges include both ends.
class Random {
public:
    // The generator's whole state: a recording of play keeps it so that a replay starting in
    // the middle of a run draws the same numbers. Never all zero.
    using State = std::array<uint32_t, 4>;

    explicit Random(uint32_t seed = 1) { InitState(seed); }

    void InitState(uint32_t seed);
    // Uniform in [lo, hiExclusive); returns lo when the range is empty.
    int Range(int lo, int hiExclusive);
    // Uniform in [lo, hi], both ends reachable.
    float Range(float lo, float hi);
    // Uniform in [0, 1], both ends reachable.
    float Value();
    Vec3 InsideUnitSphere();

    const State& state() const { return state_; }
    // An all-zero state, which would draw zeros for ever, is refused: false.
    bool SetState(const State& state);

private:
    uint32_t Next();
    State state_{};
};

}  // namespace engine
