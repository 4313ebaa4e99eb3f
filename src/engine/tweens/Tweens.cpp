/*
 * Keeps the tweens in one list in the order they were made, and passes each step's time to those
 * that are alive, unpaused and not part of another tween. Killing only marks a tween; its entry
 * stays until the sweep at the end of Step, so loops over the list must test alive(). Each tween
 * is held by its own pointer, so its address, and the handles to it, survive the list growing.
 */
#include "engine/tweens/Tweens.h"

#include "engine/tweens/Sequence.h"
#include "engine/tweens/ValueTween.h"

namespace engine {

Tweens::Tweens() = default;

// Defined here because freeing the list needs the full Tween type, which the header only declares.
Tweens::~Tweens() = default;

TweenHandle Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration) {
    return Add(
        std::make_unique<ValueTween<float>>(std::move(getter), std::move(setter), end, duration));
}

TweenHandle Tweens::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                       float duration) {
    return Add(
        std::make_unique<ValueTween<Vec3>>(std::move(getter), std::move(setter), end, duration));
}

TweenHandle Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                       float duration) {
    return Add(
        std::make_unique<ValueTween<Color>>(std::move(getter), std::move(setter), end, duration));
}

// Stores the sequence itself instead of calling Add, since SequenceHandle needs the Sequence and
// Add returns a plain TweenHandle.
SequenceHandle Tweens::CreateSequence() {
    auto sequence = std::make_unique<Sequence>();
    Sequence& s = *sequence;
    tweens_.push_back(std::move(sequence));
    Made();
    return SequenceHandle(s);
}

TweenHandle Tweens::Add(std::unique_ptr<Tween> tween) {
    // Taken before the move, which leaves `tween` null. The pointer passed in must not be null.
    Tween& t = *tween;
    tweens_.push_back(std::move(tween));
    Made();
    return TweenHandle(t);
}

void Tweens::Made() {
    ++madeCount_;
    // Every tween may die in one step: the list they wait in grows now, in a step that
    // allocates anyway, rather than in a later one that makes nothing.
    if (dying_.capacity() < tweens_.capacity()) {
        dying_.reserve(tweens_.capacity());
    }
}

void Tweens::Step(float deltaTime, float unscaledDeltaTime) {
    // Indexes, not iterators: callbacks may add tweens, which wait for the next step.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& t = *tweens_[i];
        if (t.parent() != nullptr || !t.alive() || t.paused()) {
            continue;
        }
        t.Advance(t.unscaled() ? unscaledDeltaTime : deltaTime);
    }

    // Closes the gaps without changing the order: with the middle one of three dead, the third
    // moves to slot 1 and `kept` ends at 2. This pass covers the whole list, so tweens added by
    // callbacks are kept too.
    size_t kept = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->alive()) {
            if (kept != i) {
                tweens_[kept] = std::move(tweens_[i]);
            }
            ++kept;
        } else {
            dying_.push_back(std::move(tweens_[i]));
        }
    }
    tweens_.resize(kept);
    // Frees the tweens only now that the list is whole again, and keeps the capacity for later
    // steps.
    dying_.clear();
}

void Tweens::KillTargetsOf(const GameObject& object) {
    for (const auto& t : tweens_) {
        // Killing one part of a sequence may already have killed others further on, so alive() is
        // tested at each entry.
        if (t->alive() && t->targetObject() == &object) {
            t->KillRoot();
        }
    }
}

size_t Tweens::ActiveCount() const {
    size_t n = 0;
    for (const auto& t : tweens_) {
        if (t->alive()) {
            ++n;
        }
    }
    return n;
}

}  // namespace engine
