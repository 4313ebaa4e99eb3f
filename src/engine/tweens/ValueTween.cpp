/*
 * Moves a value from what the getter reads at the beginning to the requested end, as start plus a
 * multiple of the change. Begin fixes the start, the change and, unless already measured, the
 * duration; ShowCycle then turns a cycle and a time within it into a value. All writes pass
 * through one check that the target is alive, and a dead target kills the tween together with any
 * sequence around it. The overloads below give float, Vec3 and Color the same arithmetic, so the
 * template needs no special cases.
 */
#include "engine/tweens/ValueTween.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Add(float a, float b) {
    return a + b;
}
Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
// Not clamped, so an ease that overshoots can give channels outside 0 to 1.
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

float Sub(float a, float b) {
    return a - b;
}
Vec3 Sub(Vec3 a, Vec3 b) {
    return a - b;
}
Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

float Scale(float a, float s) {
    return a * s;
}
Vec3 Scale(Vec3 a, float s) {
    return a * s;
}
Color Scale(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

double Distance(float a, float b) {
    return std::fabs(static_cast<double>(b) - static_cast<double>(a));
}
double Distance(Vec3 a, Vec3 b) {
    return Vec3::Distance(a, b);
}
// The widest channel sets the pace: from (0, 0, 0, 1) to (1, 0.25, 0, 1) the distance is 1, which
// at speed 0.5 takes 2 seconds.
double Distance(Color a, Color b) {
    return std::max(
        {std::fabs(b.r - a.r), std::fabs(b.g - a.g), std::fabs(b.b - a.b), std::fabs(b.a - a.a)});
}

// The angle `to` plus whole turns that lies within half a turn of `from`; `to` itself
// when it already does, so that no rounding creeps into the common case.
float ShortestAngle(float from, float to) {
    float gap = from - to;
    if (std::fabs(gap) <= 180.0f) {
        return to;
    }
    // From 350 to 10 the gap is 340, which rounds to one turn, so the target is 370, 20 degrees
    // ahead.
    return to + 360.0f * std::round(gap / 360.0f);
}
float Shortest(float from, float to) {
    return ShortestAngle(from, to);
}
Vec3 Shortest(Vec3 from, Vec3 to) {
    return {ShortestAngle(from.x, to.x), ShortestAngle(from.y, to.y), ShortestAngle(from.z, to.z)};
}
// Colours have no turns; this lets TargetFrom compile for them.
Color Shortest(Color, Color to) {
    return to;
}

}  // namespace

template <typename T>
ValueTween<T>::ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end,
                          float durationOrSpeed)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      end_(end),
      durationOrSpeed_(durationOrSpeed) {}

template <typename T>
T ValueTween<T>::TargetFrom(T from) const {
    return shortestAngles_ ? Shortest(from, end_) : end_;
}

template <typename T>
double ValueTween<T>::DurationFor(T from, T to) const {
    if (!speedBased()) {
        return std::max(static_cast<double>(durationOrSpeed_), 0.0);
    }
    // Also keeps the division below from a zero speed.
    if (durationOrSpeed_ <= 0.0f) {
        return 0.0;
    }
    return Distance(from, to) / static_cast<double>(durationOrSpeed_);
}

template <typename T>
double ValueTween<T>::CycleLength() const {
    if (durationKnown_) {
        return duration_;
    }
    // A speed-based length is unknown until a start value has been read, so it counts as 0 until
    // then.
    return speedBased() ? 0.0 : std::max(static_cast<double>(durationOrSpeed_), 0.0);
}

// Measures a speed-based tween early, so that its length is known before it begins. Begin reads
// the start again but keeps this duration: 10 units at speed 5 stay 2 seconds even if only 4 units
// are left by then.
template <typename T>
void ValueTween<T>::PrepareForSequence() {
    if (!speedBased() || durationKnown_ || !targetAlive()) {
        return;
    }
    T now = getter_();
    duration_ = DurationFor(now, TargetFrom(now));
    durationKnown_ = true;
}

template <typename T>
void ValueTween<T>::Begin() {
    if (!targetAlive()) {
        KillRoot();
        return;
    }
    from_ = getter_();
    to_ = TargetFrom(from_);
    change_ = Sub(to_, from_);
    if (!durationKnown_) {
        duration_ = DurationFor(from_, to_);
        durationKnown_ = true;
    }
}

// The value after a whole number of plays, with no easing: from 2 to 5 it gives 2, 5, 8 for 0, 1,
// 2. One play returns the requested end itself, free of rounding; for shortest angles that is 10,
// though the way there led towards 370.
template <typename T>
T ValueTween<T>::Exact(int plays) const {
    if (plays == 0) {
        return from_;
    }
    if (plays == 1) {
        return end_;
    }
    return Add(from_, Scale(change_, static_cast<float>(plays)));
}

template <typename T>
void ValueTween<T>::ShowCycle(int cycle, double t, int shift, bool) {
    int plays = PlaysBefore(cycle, shift);
    // A cycle of no length counts as finished, which also avoids dividing by zero.
    double u = duration_ > 0.0 ? t / duration_ : 1.0;
    if (Reversed(cycle)) {
        // Flipped before easing, so the way back retraces the values of the way out.
        u = 1.0 - u;
    }
    if (u >= 1.0) {
        Write(Exact(plays + 1));
    } else if (u <= 0.0) {
        Write(Exact(plays));
    } else {
        float eased = EvaluateEase(ease(), static_cast<float>(u));
        // Earlier plays shift the whole cycle: from 2 to 5 after one play, halfway on a linear
        // ease, gives 2 + 3 * 1.5 = 6.5.
        Write(Add(from_, Scale(change_, static_cast<float>(plays) + eased)));
    }
}

// Needs the start value that Begin stored.
template <typename T>
void ValueTween<T>::RewindToStart() {
    Write(from_);
}

template <typename T>
void ValueTween<T>::Write(T value) {
    if (!targetAlive()) {
        KillRoot();
        return;
    }
    setter_(value);
}

// The member bodies are only in this file, so another value type needs its own line here, an
// extern one in the header and the helper overloads above.
template class ValueTween<float>;
template class ValueTween<Vec3>;
template class ValueTween<Color>;

}  // namespace engine
