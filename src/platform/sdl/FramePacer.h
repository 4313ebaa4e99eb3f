#pragma once

#include <optional>

// Keeps the window's frames at the display's pace and says how much time each frame steps
// the game. With vsync the present call waits for the display; without it (or when a
// display's vsync turns out not to wait: frames keep coming much faster than the frame
// time) the pacer waits out the rest of each fixed frame time itself. Either way the game
// is stepped with the real time since the last frame, clamped, so a stall (a dragged
// window, a slow frame) never makes the game jump.
class FramePacer {
public:
    static constexpr double minStep = 1.0 / 1000.0;
    static constexpr double maxStep = 1.0 / 15.0;
    // Frames in a row that must come at under half the frame time before vsync is
    // taken not to wait.
    static constexpr int fastFramesToDistrust = 30;

    explicit FramePacer(bool vsync, double frameTime = 1.0 / 60.0)
        : vsync_(vsync), frameTime_(frameTime) {}

    // At the start of a frame, `now` in seconds: the time to step the game with.
    double BeginFrame(double now);
    // After presenting: how long to wait before the next frame begins (0 with working
    // vsync).
    double WaitAfterPresent(double now);

    bool pacedByVsync() const { return vsync_; }

private:
    bool vsync_;
    double frameTime_;
    std::optional<double> lastBegin_;
    std::optional<double> deadline_;
    int fastFrames_ = 0;
};
