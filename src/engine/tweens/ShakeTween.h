#pragma once

#include <vector>

#include "engine/math/Vec3.h"
#include "engine/tweens/Tween.h"

namespace engine {

class Random;
class Transform;

// Shakes a transform's local position in the x-y plane around where it stood when the
// shake began, and puts it back there exactly at the end. The shake changes direction
// `vibrato` times a second, each new direction half a turn from the last give or take up
// to `randomness` degrees, with a strength that falls linearly from `strength` to zero.
// All random draws are made when the shake is created, from the engine's seeded
// generator, so a shake is the same for the same seed. Eases and speed do not apply.
class ShakeTween : public Tween {
public:
    ShakeTween(Transform& transform, float duration, Vec3 strength, int vibrato, float randomness,
               Random& random);

protected:
    void Begin() override;
    double CycleLength() const override { return duration_; }
    void ShowCycle(int cycle, double t, int shift, bool quiet) override;
    void RewindToStart() override;

private:
    void Write(Vec3 offset);

    Transform* transform_;
    double duration_;
    // Offsets at evenly spaced times, the first and last zero.
    std::vector<Vec3> offsets_;
    Vec3 base_;
};

}  // namespace engine
