#include "platform/sdl/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double frame = 1.0 / 60.0;

TEST(FramePacerTest, WithoutVsyncFramesKeepToTheFrameTimeAndStepTheRealTime) {
    FramePacer pacer(false, frame);
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(10.0), frame) << "the first frame steps one frame time";
    // Drawing took 4 ms: wait out the rest of the frame.
    EXPECT_NEAR(pacer.WaitAfterPresent(10.004), frame - 0.004, 1e-9);
    EXPECT_NEAR(pacer.BeginFrame(10.0 + frame), frame, 1e-9);
    // This frame took 10 ms: the next one still starts on the grid.
    EXPECT_NEAR(pacer.WaitAfterPresent(10.0 + frame + 0.010), frame - 0.010, 1e-9);
    // The wait overslept by 3 ms: the step is the real time, the grid holds.
    EXPECT_NEAR(pacer.BeginFrame(10.0 + 2 * frame + 0.003), frame + 0.003, 1e-9);
    EXPECT_NEAR(pacer.WaitAfterPresent(10.0 + 2 * frame + 0.005), frame - 0.005, 1e-9);
}

TEST(FramePacerTest, AnOverrunFrameStartsTheGridAgainWithoutCatchingUp) {
    FramePacer pacer(false, frame);
    pacer.BeginFrame(0.0);
    // A 50 ms frame: start at once, and do not rush the next ones.
    EXPECT_DOUBLE_EQ(pacer.WaitAfterPresent(0.050), 0.0);
    EXPECT_NEAR(pacer.BeginFrame(0.050), 0.050, 1e-12);
    EXPECT_NEAR(pacer.WaitAfterPresent(0.052), 0.050 + frame - 0.052, 1e-9);
}

TEST(FramePacerTest, StepsAreClampedSoAStallNeverMakesTheGameJump) {
    struct Case {
        double elapsed;
        double step;
    };
    const std::vector<Case> cases = {
        {0.0, FramePacer::minStep},
        {frame, frame},
        {0.05, 0.05},
        {2.0, FramePacer::maxStep},
    };
    for (const Case& c : cases) {
        FramePacer pacer(true, frame);
        pacer.BeginFrame(5.0);
        EXPECT_NEAR(pacer.BeginFrame(5.0 + c.elapsed), c.step, 1e-12) << c.elapsed;
    }
}

TEST(FramePacerTest, VsyncThatDoesNotWaitGivesWayToTheFixedPace) {
    FramePacer pacer(true, frame);
    double now = 0.0;
    pacer.BeginFrame(now);
    for (int i = 0; i < FramePacer::fastFramesToDistrust - 1; ++i) {
        EXPECT_DOUBLE_EQ(pacer.WaitAfterPresent(now + 0.001), 0.0);
        now += 0.002;
        pacer.BeginFrame(now);
    }
    EXPECT_TRUE(pacer.pacedByVsync());
    now += 0.002;
    pacer.BeginFrame(now);
    EXPECT_FALSE(pacer.pacedByVsync());
    EXPECT_GT(pacer.WaitAfterPresent(now + 0.001), frame * 0.9);

    // A display that really waits keeps vsync, even with the odd quick frame.
    FramePacer real(true, frame);
    now = 0.0;
    real.BeginFrame(now);
    for (int i = 0; i < 100; ++i) {
        now += (i % 10 == 0) ? 0.002 : frame;
        real.BeginFrame(now);
    }
    EXPECT_TRUE(real.pacedByVsync());
}

}  // namespace
