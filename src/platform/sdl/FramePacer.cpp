/*
 * Times a loop that calls BeginFrame, then WaitAfterPresent, once per frame.
 */
#include "platform/sdl/FramePacer.h"

#include <algorithm>

double FramePacer::BeginFrame(double now) {
    double step = frameTime_;
    if (lastBegin_) {
        double elapsed = now - *lastBegin_;
        if (vsync_) {
            // One slower frame resets the count; at 1/60 s, frames under about 8.3 ms count as
            // fast.
            fastFrames_ = elapsed < frameTime_ * 0.5 ? fastFrames_ + 1 : 0;
            if (fastFrames_ >= fastFramesToDistrust) {
                vsync_ = false;
            }
        }
        step = std::clamp(elapsed, minStep, maxStep);
    }
    lastBegin_ = now;
    return step;
}

double FramePacer::WaitAfterPresent(double now) {
    if (vsync_) {
        return 0.0;
    }
    // Frames keep to a fixed grid; one that overran starts the grid again from now.
    double next = deadline_ ? *deadline_ + frameTime_ : lastBegin_.value_or(now) + frameTime_;
    // With a deadline of 1.000 s and 1/60 s frames, now = 1.010 waits about 6.7 ms, now = 1.030
    // none.
    if (next < now) {
        next = now;
    }
    deadline_ = next;
    return next - now;
}
