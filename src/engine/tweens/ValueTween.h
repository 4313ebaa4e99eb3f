#pragma once

#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/tweens/Tween.h"

namespace engine {

// A tween of one value (float, Vec3 or Color) read through a getter and written through a
// setter. Speed based, the given duration is a speed in units per second and the cycle
// lasts distance / speed, measured when the tween begins (after its delay) from the value
// it then reads. Distance is the difference for a float, the length for a Vec3 and the
// largest channel difference for a Color. A speed of zero or less finishes at once.
template <typename T>
class ValueTween : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end,
               float durationOrSpeed);

    // Angles (degrees) take the short way round: each component ends within half a turn
    // of where it starts, at the requested angle plus or minus whole turns.
    void SetShortestAngles(bool shortest) { shortestAngles_ = shortest; }
    void PrepareForSequence() override;

protected:
    void Begin() override;
    double CycleLength() const override;
    void ShowCycle(int cycle, double t, int shift, bool quiet) override;
    void RewindToStart() override;

private:
    T Exact(int plays) const;
    T TargetFrom(T from) const;
    double DurationFor(T from, T to) const;
    void Write(T value);

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T end_;
    T from_{};
    T to_{};
    T change_{};
    float durationOrSpeed_;
    double duration_ = 0.0;
    bool durationKnown_ = false;
    bool shortestAngles_ = false;
};

extern template class ValueTween<float>;
extern template class ValueTween<Vec3>;
extern template class ValueTween<Color>;

}  // namespace engine
