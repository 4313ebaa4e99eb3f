#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/tweens/SequenceHandle.h"
#include "engine/tweens/TweenHandle.h"

namespace engine {

class GameObject;
class Tween;

// The tween runner: owns every tween and advances them once per frame before LateUpdate
// (scaled game time, or unscaled time for tweens marked so), in the order they were made.
// A tween made during a frame's Update plays that frame; one made later in the frame
// (in a tween callback, LateUpdate, ...) plays from the next. Killed tweens are freed at
// the end of the step, never while a callback runs. Once warm, a step in which no tween
// is made allocates nothing.
//
// The common targets (move, scale, rotate, fade, colour, fill, camera size, volume,
// shake) are in TweenTargets.h; this class tweens any value through a getter and a setter.
class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // From the getter's value when the tween begins (after its delay) to `end`. Give it a
    // target (TweenHandle::SetTarget) when the setter touches an object.
    TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end,
                   float duration);
    TweenHandle To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                   float duration);
    TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                   float duration);
    // An empty sequence to lay parts into (see SequenceHandle). Left empty, it completes
    // on the next step.
    SequenceHandle CreateSequence();
    // Takes a tween made elsewhere (the target helpers) and plays it.
    TweenHandle Add(std::unique_ptr<Tween> tween);

    void Step(float deltaTime, float unscaledDeltaTime);
    // Kills every tween whose target is this object, with the sequence it is part of.
    // The engine calls it when an object is deactivated or destroyed.
    void KillTargetsOf(const GameObject& object);
    // Tweens not yet killed, parts of sequences included.
    size_t ActiveCount() const;
    // Tweens and sequences made since this runner was: each one allocates, so benchmarks
    // that count allocations tell the steps that make one apart by this.
    uint64_t madeCount() const { return madeCount_; }

private:
    void Made();

    std::vector<std::unique_ptr<Tween>> tweens_;
    // Killed tweens wait here while they are freed, so that nothing a dying tween's
    // callbacks release can touch the list being compacted.
    std::vector<std::unique_ptr<Tween>> dying_;
    uint64_t madeCount_ = 0;
};

}  // namespace engine
