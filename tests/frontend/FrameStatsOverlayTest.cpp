/*
 * Boots the main menu through the fixture, toggles the frame statistics overlay with F3 and
 * compares its text with fixed numbers. BootMenu has to run first in the tests with an engine, and
 * its argument decides whether an overlay exists at all. The last test calls the static text
 * function directly, with no engine.
 */
#include "frontend/FrameStatsOverlay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "frontend/DevToolsFixture.h"

namespace {

using testing::HasSubstr;

class FrameStatsOverlayTest : public DevToolsFixture {
protected:
    // Press and release get a frame each, so a second call is a new press and not a key still
    // held.
    void PressF3() {
        engine.input().QueueKey(engine::Key::F3, true);
        Step();
        engine.input().QueueKey(engine::Key::F3, false);
        Step();
    }
};

TEST_F(FrameStatsOverlayTest, F3ShowsAndHidesTheNumbersOfTheLastHalfSecond) {
    BootMenu();
    FrameStatsOverlay* overlay = FrameStatsOverlay::Instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->shown());
    PressF3();
    ASSERT_TRUE(overlay->shown());
    Step(30);
    EXPECT_THAT(overlay->statsText->text(), HasSubstr("frame 16.7 ms (60 fps), worst 16.7 ms"));
    EXPECT_THAT(overlay->statsText->text(),
                HasSubstr(std::to_string(engine.liveObjectCount()) + " live objects"));
    PressF3();
    EXPECT_FALSE(overlay->shown());
}

TEST_F(FrameStatsOverlayTest, TheOverlayStaysAcrossSceneChangesAndStaysOne) {
    BootMenu();
    FrameStatsOverlay* overlay = FrameStatsOverlay::Instance();
    ASSERT_TRUE(engine.scenes().LoadScene("MainMenu"));
    Step(2);
    EXPECT_EQ(FrameStatsOverlay::Instance(), overlay);
    int overlays = 0;
    // Instance() would not reveal a second overlay, so the roots are counted.
    for (size_t i = 0; i < engine.RootCount(); ++i) {
        overlays += engine.GetRoot(i).GetComponent<FrameStatsOverlay>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(overlays, 1);
}

TEST_F(FrameStatsOverlayTest, AReleaseBuildHasNoOverlayAndF3DoesNothing) {
    BootMenu(false);
    EXPECT_EQ(FrameStatsOverlay::Instance(), nullptr);
    size_t objects = engine.liveObjectCount();
    PressF3();
    EXPECT_EQ(engine.FindObjectOfType<FrameStatsOverlay>(), nullptr);
    EXPECT_EQ(engine.liveObjectCount(), objects);
}

TEST(FrameStatsTextTest, TheNumbersReadInMillisecondsAndCounts) {
    EXPECT_EQ(FrameStatsOverlay::StatsText(0.02, 0.05, 0.00125, 412, 1234),
              "frame 20.0 ms (50 fps), worst 50.0 ms\nwork 1.25 ms a frame\n"
              "412 draw commands\n1234 live objects");
    // A frame time of zero must read as 0 fps, not as a division by zero.
    EXPECT_THAT(FrameStatsOverlay::StatsText(0.0, 0.0, 0.0, 0, 0), HasSubstr("(0 fps)"));
}

}  // namespace
