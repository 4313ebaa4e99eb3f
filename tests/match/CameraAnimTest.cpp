/*
 * Checks how the match camera frames its target area and how it shakes. The parameterized cases
 * call the size calculation directly, with no match loaded. The remaining tests load a match, stop
 * the spawning and step frames, then compare the camera's transform with values read from the live
 * camera controller. The shake tests first let the opening zoom run out, so that the movement they
 * measure comes from the shake alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "match/CameraAnim_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "match/MatchFixture.h"
#include "match/UI_Ctl.h"

namespace {

struct FramingCase {
    const char* name;
    engine::Vec3 areaSize;
    float screenAspect;
    float size;
};

class FramingTest : public ::testing::TestWithParam<FramingCase> {};

// The whole area always shows: half its height on a screen at least as wide as it, more
// on a narrower one so that its full width stays visible.
TEST_P(FramingTest, TheZoomShowsTheWholeArea) {
    const FramingCase& c = GetParam();
    engine::Bounds area{{0.0f, 4.0f, 0.0f}, c.areaSize};
    EXPECT_FLOAT_EQ(CameraAnim_Ctl::SizeToShow(area, c.screenAspect), c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FramingTest,
    ::testing::Values(FramingCase{"WiderScreen", {4.0f, 8.0f, 0.0f}, 1.0f, 4.0f},
                      FramingCase{"SameAspect", {4.5f, 8.0f, 0.0f}, 0.5625f, 4.0f},
                      // Area aspect 0.6 on a 0.5 screen: 0.6 / 0.5 x 4.
                      FramingCase{"NarrowerScreen", {4.8f, 8.0f, 0.0f}, 0.5f, 4.8f}),
    [](const ::testing::TestParamInfo<FramingCase>& info) { return info.param.name; });

class CameraAnimTest : public MatchFixture {
protected:
    CameraAnim_Ctl& camera() { return *CameraAnim_Ctl::Instance(); }
};

TEST_F(CameraAnimTest, TheMatchZoomsOntoTheFramedAreaAndTheFrontFades) {
    LoadMatch();
    StopSpawning();
    // A reference, so the final checks compare against the controller's own bounds and not a copy
    // taken before the zoom.
    const engine::Bounds& area = camera().targetBounds;
    EXPECT_GT(area.size.x, 0.0f);
    EXPECT_GT(area.size.y, 0.0f);
    EXPECT_EQ(area, camera().boundsToShowRef->GetComponent<engine::SpriteRenderer>()->bounds());
    engine::SpriteRenderer& facade = *match().uI_Ctl->hotelFacade;
    EXPECT_GT(facade.color().a, 0.5f);

    // Long enough for both the zoom and the front's fade to end: the checks below want the final
    // position and size, and an alpha of exactly zero.
    StepSeconds(1.6f);
    engine::Vec3 at = camera().camera->transform().localPosition();
    EXPECT_EQ(at, (engine::Vec3{area.center.x, area.center.y, -1.0f}));
    EXPECT_FLOAT_EQ(camera().camera->orthographicSize(),
                    CameraAnim_Ctl::SizeToShow(area, engine.screen().aspect()));
    EXPECT_EQ(facade.color().a, 0.0f);
}

TEST_F(CameraAnimTest, AShakeLeavesTheCameraExactlyWhereItStarted) {
    LoadMatch();
    StopSpawning();
    StepSeconds(2.0f);
    // Taken after the zoom has settled; a position still on its way would count zoom movement as
    // shake and fail the exact comparison at the end.
    engine::Vec3 before = camera().camTransform->localPosition();
    camera().StartCoroutine(camera().DoShake(4.5f, 0.07f, 1.0f));
    EXPECT_TRUE(camera().shake);

    bool moved = false;
    float furthest = 0.0f;
    // 270 frames match the 4.5 s of the shake at 60 frames a second, and the two further steps
    // below let it finish and put the camera back.
    for (int frame = 0; frame < 270; ++frame) {
        Step();
        engine::Vec3 offset = camera().camTransform->localPosition() - before;
        float distance = offset.Length();
        moved = moved || distance > 0.0f;
        furthest = distance > furthest ? distance : furthest;
    }
    EXPECT_TRUE(moved);
    EXPECT_LE(furthest, 0.07f + 1e-5f);
    Step(2);
    EXPECT_FALSE(camera().shake);
    EXPECT_EQ(camera().camTransform->localPosition(), before);
}

TEST_F(CameraAnimTest, TheShakeWeakensAndOutlastsAPause) {
    LoadMatch();
    StopSpawning();
    StepSeconds(2.0f);
    camera().StartCoroutine(camera().DoShake(1.0f, 0.5f, 1.0f));
    engine.time().SetTimeScale(0.0f);
    // Three seconds of frames at time scale zero are three times the shake's length, so a shake
    // timed by real time would be over here.
    StepSeconds(3.0f);
    EXPECT_TRUE(camera().shake);
    engine.time().SetTimeScale(1.0f);

    // Late in the shake its amount is small.
    StepSeconds(0.9f);
    // The largest of three frames is kept, because a single offset could be small by chance even
    // in a strong shake. The limit of 0.1 is a fifth of the starting 0.5.
    float late = 0.0f;
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        late = std::max(
            late, (camera().camTransform->localPosition() - camera().originalCamPos).Length());
    }
    EXPECT_LT(late, 0.1f);
}

}  // namespace
