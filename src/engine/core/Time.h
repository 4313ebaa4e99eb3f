#pragma once

#include <cstdint>

namespace engine {

// Game time. The engine advances it once per frame: `deltaTime` is the frame time times
// `timeScale`, so at time scale 0 game time stands still while frames still count.
class Time {
public:
    // Game seconds since start (sum of scaled frame times).
    float time() const { return static_cast<float>(time_); }
    double timePrecise() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    int64_t frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Called by the engine at the start of a frame with the real frame time.
    void Advance(float frameTime);
    // Where a replay that starts in the middle of a run takes up the time: the game and real
    // seconds so far, the frames so far and the time scale.
    void Restore(double time, double unscaledTime, int64_t frameCount, float timeScale);
    double unscaledTimePrecise() const { return unscaledTime_; }

private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    int64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
};

}  // namespace engine
