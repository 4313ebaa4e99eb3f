#include "engine/core/Time.h"

namespace engine {

void Time::Advance(float frameTime) {
    unscaledDeltaTime_ = frameTime;
    deltaTime_ = frameTime * timeScale_;
    time_ += static_cast<double>(deltaTime_);
    unscaledTime_ += static_cast<double>(frameTime);
    ++frameCount_;
}

}  // namespace engine
