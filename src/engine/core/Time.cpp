/*
 * Steps game and real clocks together, summing in doubles to limit drift. Restore replaces the
 * totals but leaves both frame deltas until the next Advance.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Advance(float frameTime) {
    unscaledDeltaTime_ = frameTime;
    deltaTime_ = frameTime * timeScale_;
    time_ += static_cast<double>(deltaTime_);
    unscaledTime_ += static_cast<double>(frameTime);
    ++frameCount_;
}

void Time::Restore(double time, double unscaledTime, int64_t frameCount, float timeScale) {
    time_ = time;
    unscaledTime_ = unscaledTime;
    frameCount_ = frameCount;
    SetTimeScale(timeScale);
}

}  // namespace engine
