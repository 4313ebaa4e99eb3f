/*
 * Plays a path of offsets worked out in full by the constructor. Begin reads the base position
 * once, ShowCycle blends between neighbouring offsets, and Write adds the result to the base.
 * Because the written positions are absolute, other changes to the local position are overwritten
 * while the shake plays.
 */
#include "engine/tweens/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

}  // namespace

ShakeTween::ShakeTween(Transform& transform, float duration, Vec3 strength, int vibrato,
                       float randomness, Random& random)
    : transform_(&transform), duration_(std::max(static_cast<double>(duration), 0.0)) {
    SetTarget(transform.gameObject());
    SetEase(Ease::Linear);
    // A 0.5 s shake at vibrato 10 has 5 segments and 6 offsets, with strengths 0.8, 0.6, 0.4 and
    // 0.2 between the two zeros. At least one segment is kept, so there are always two offsets to
    // blend.
    int segments = std::max(1, static_cast<int>(std::lround(duration_ * std::max(vibrato, 1))));
    float spread = std::clamp(randomness, 0.0f, 180.0f);
    offsets_.reserve(static_cast<size_t>(segments) + 1);
    offsets_.push_back(Vec3::Zero());
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 1; i < segments; ++i) {
        float fade = 1.0f - static_cast<float>(i) / static_cast<float>(segments);
        float radians = angle * kDegreesToRadians;
        offsets_.push_back(
            Vec3{std::cos(radians) * strength.x, std::sin(radians) * strength.y, 0.0f} * fade);
        angle += 180.0f + random.Range(-spread, spread);
    }
    offsets_.push_back(Vec3::Zero());
}

void ShakeTween::Begin() {
    // A callback earlier in the same step may have destroyed the object.
    if (!targetAlive()) {
        KillRoot();
        return;
    }
    base_ = transform_->localPosition();
}

void ShakeTween::ShowCycle(int cycle, double t, int, bool) {
    double u = duration_ > 0.0 ? t / duration_ : 1.0;
    if (Reversed(cycle)) {
        u = 1.0 - u;
    }
    if (u <= 0.0 || u >= 1.0) {
        Write(Vec3::Zero());
        return;
    }
    double at = u * static_cast<double>(offsets_.size() - 1);
    // The cap keeps index + 1 inside the list even if the product rounds up to the last offset.
    // With 5 segments, u = 0.5 gives 2.5: halfway between offsets 2 and 3.
    size_t index = std::min(static_cast<size_t>(at), offsets_.size() - 2);
    float within = static_cast<float>(at - static_cast<double>(index));
    Write(Vec3::Lerp(offsets_[index], offsets_[index + 1], within));
}

void ShakeTween::RewindToStart() {
    Write(Vec3::Zero());
}

void ShakeTween::Write(Vec3 offset) {
    if (!targetAlive()) {
        KillRoot();
        return;
    }
    // The zero offset writes the start position itself, not a sum that may round.
    transform_->SetLocalPosition(offset == Vec3::Zero() ? base_ : base_ + offset);
}

}  // namespace engine
