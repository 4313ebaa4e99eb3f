/*
 * Draws repeatable random numbers from four words of state. InitState spreads one seed over them,
 * Next advances them, and the public draws are built on Next, so the same state and the same order
 * of calls give the same results.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

}  // namespace

void Random::InitState(uint32_t seed) {
    uint64_t x = seed;
    for (uint32_t& s : state_) {
        s = SplitMix(x);
    }
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) {
        state_[0] = 1;
    }
}

bool Random::SetState(const State& state) {
    if ((state[0] | state[1] | state[2] | state[3]) == 0) {
        return false;
    }
    state_ = state;
    return true;
}

uint32_t Random::Next() {
    uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

int Random::Range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) {
        return lo;
    }
    // Widened to 64 bits, because the distance between two ints may not fit in an int. For
    // Range(2, 5) the span is 3, and a draw of 2^31 picks 1, giving 3.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hiExclusive) - lo);
    // Multiply-shift keeps the draw unbiased enough for game ranges and never divides.
    uint64_t pick = (static_cast<uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(pick));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 are reachable.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

float Random::Range(float lo, float hi) {
    return lo + (hi - lo) * Value();
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        // Points of the cube outside the sphere are thrown away, which keeps the rest uniform, so
        // a call uses three draws per try. The braces fix the order as x, y, z.
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) {
            return p;
        }
    }
}

}  // namespace engine
