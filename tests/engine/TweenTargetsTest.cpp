/*
 * Exercises the helpers that play tweens on engine components and transforms, using small
 * components that hold one value each behind a getter and a setter. A test starts its tweens on a
 * fresh engine from the fixture, steps it by a number of frames and reads the values back. Sixty
 * frames make one second, so a 0.5 second tween ends on the thirtieth step, and its end value is
 * compared exactly. Halfway points are compared with a tolerance instead. The shake test builds
 * engines of its own, because it needs a chosen seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tweens/TweenTargets.h"

namespace {

using engine::Color;
using engine::Component;
using engine::Ease;
using engine::Engine;
using engine::GameObject;
using engine::RotateMode;
using engine::TweenHandle;
using engine::Vec3;

// Stand-ins with the accessors the renderers, images, canvas groups, cameras and audio
// sources have.
struct Tinted : Component {
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    Color color_ = Color::White();
};
struct Filled : Component {
    float fillAmount() const { return fill_; }
    void SetFillAmount(float f) { fill_ = f; }
    float fill_ = 1.0f;
};
struct Group : Component {
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }
    float alpha_ = 1.0f;
};
struct Lens : Component {
    float orthographicSize() const { return size_; }
    void SetOrthographicSize(float s) { size_ = s; }
    float size_ = 5.0f;
};
struct Speaker : Component {
    float volume() const { return volume_; }
    void SetVolume(float v) { volume_ = v; }
    float volume_ = 1.0f;
};

class TweenTargetsTest : public ::testing::Test {
protected:
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step();
        }
    }

    Engine engine;
};

// The first five tweens run their full 30 frames, so each value must equal its end exactly, even
// with a different ease on one of them. The second five last 60 frames and are cut off after 10.
TEST_F(TweenTargetsTest, ComponentHelpersReachTheirEndAndDieWithTheObject) {
    GameObject& ui = engine.CreateGameObject("ui");
    Tinted& tint = ui.AddComponent<Tinted>();
    Filled& fill = ui.AddComponent<Filled>();
    Group& group = ui.AddComponent<Group>();
    Lens& lens = ui.AddComponent<Lens>();
    Speaker& speaker = ui.AddComponent<Speaker>();
    std::vector<TweenHandle> tweens = {
        engine::ColorTo(tint, Color{0.0f, 0.0f, 0.0f, 1.0f}, 0.5f),
        engine::FillTo(fill, 0.25f, 0.5f),
        engine::FadeTo(group, 0.0f, 0.5f),
        engine::OrthographicSizeTo(lens, 3.5f, 0.5f).SetEase(Ease::OutQuart),
        engine::VolumeTo(speaker, 0.0f, 0.5f),
    };
    Steps(30);
    EXPECT_EQ(tint.color(), (Color{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(fill.fillAmount(), 0.25f);
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(lens.orthographicSize(), 3.5f);
    EXPECT_EQ(speaker.volume(), 0.0f);

    std::vector<TweenHandle> again = {
        engine::FadeTo(tint, 0.0f, 1.0f), engine::FillTo(fill, 1.0f, 1.0f),
        engine::FadeTo(group, 1.0f, 1.0f), engine::OrthographicSizeTo(lens, 5.0f, 1.0f),
        engine::VolumeTo(speaker, 1.0f, 1.0f)};
    Steps(10);
    // No step follows the deactivation, so the handles must already be inactive when SetActive
    // returns. The zero count also shows that the first five tweens were removed once finished.
    ui.SetActive(false);
    for (const TweenHandle& h : again) {
        EXPECT_FALSE(h.IsActive());
    }
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

// After 10 of 30 frames both tweens are under way. A tween that wrote the whole colour or position
// each frame would undo the changes made from outside; these may write only alpha and y, so red
// and x = 3 survive to the end.
TEST_F(TweenTargetsTest, FadeChangesOnlyAlphaAndOneAxisMovesLeaveTheOthersFree) {
    GameObject& o = engine.CreateGameObject("picture");
    Tinted& tint = o.AddComponent<Tinted>();
    engine::FadeTo(tint, 0.0f, 0.5f);
    engine::MoveYTo(o.transform(), 2.0f, 0.5f);
    Steps(10);
    // Others recolour and slide the picture sideways while it fades and rises.
    tint.SetColor(Color{1.0f, 0.0f, 0.0f, tint.color().a});
    o.transform().SetPosition({3.0f, o.transform().position().y, 0.0f});
    Steps(20);
    EXPECT_EQ(tint.color(), (Color{1.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(o.transform().position(), (Vec3{3.0f, 2.0f, 0.0f}));
}

// The parent sits at (1, 1, 0). MoveTo takes a world position, so the child's end (3, 0, 0) reads
// as (2, -1, 0) locally. LocalMoveTo takes parent space, so its end is the local position itself.
TEST_F(TweenTargetsTest, TransformHelpersWorkInWorldOrParentSpace) {
    GameObject& parent = engine.CreateGameObject("parent");
    parent.transform().SetLocalPosition({1.0f, 1.0f, 0.0f});
    GameObject& child = engine.CreateGameObject("child", &parent);
    GameObject& other = engine.CreateGameObject("other", &parent);
    engine::MoveTo(child.transform(), {3.0f, 0.0f, 0.0f}, 0.5f);
    engine::LocalMoveTo(other.transform(), {0.0f, 2.0f, 0.0f}, 0.5f);
    engine::ScaleTo(other.transform(), 2.0f, 0.5f).SetEase(Ease::OutBack);
    // Created together with MoveTo on the same transform, but its delay lasts 60 frames, by which
    // time MoveTo is over. It then needs 30 more, which gives the 30 + 60 steps taken below.
    engine::MoveXTo(child.transform(), -2.0f, 0.5f).SetDelay(1.0f);
    Steps(30);
    EXPECT_EQ(child.transform().localPosition(), (Vec3{2.0f, -1.0f, 0.0f}));
    EXPECT_EQ(other.transform().localPosition(), (Vec3{0.0f, 2.0f, 0.0f}));
    EXPECT_EQ(other.transform().localScale(), (Vec3{2.0f, 2.0f, 2.0f}));
    Steps(60);
    EXPECT_EQ(child.transform().position(), (Vec3{-2.0f, 0.0f, 0.0f}));
}

TEST_F(TweenTargetsTest, RotationsTakeTheShortWayOrTravelThePlainNumbers) {
    struct Case {
        float from, to;
        RotateMode mode;
        float halfway;
    };
    // From 170 to -170 the short way is 20 degrees upwards through 180, while the plain numbers
    // run 340 degrees downwards through 0. From 180 to 0 both ways are equally long, and the tween
    // has to go down through 90.
    const Case cases[] = {
        {170.0f, -170.0f, RotateMode::Shortest, 180.0f},
        {170.0f, -170.0f, RotateMode::Beyond360, 0.0f},
        {0.0f, -360.0f, RotateMode::Beyond360, -180.0f},
        {10.0f, 350.0f, RotateMode::Shortest, 0.0f},
        {180.0f, 0.0f, RotateMode::Shortest, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        GameObject& o = engine.CreateGameObject("spinner");
        o.transform().SetLocalEulerAngles({0.0f, 0.0f, c.from});
        engine::LocalRotateTo(o.transform(), {0.0f, 0.0f, c.to}, 1.0f, c.mode)
            .SetEase(Ease::Linear);
        Steps(30);
        EXPECT_NEAR(o.transform().localEulerAngles().z, c.halfway, 1e-3f);
        Steps(30);
        // The final angle must be the number asked for, not an equal direction: after passing 180
        // on the way to -170 it reads -170, not 190.
        EXPECT_EQ(o.transform().localEulerAngles().z, c.to);
    }
}

// Each incremental cycle adds another -360. After 150 frames, 2.5 cycles have passed, giving 2.5 *
// -360 = -900; the angle is not wrapped back into one turn.
TEST_F(TweenTargetsTest, SpinnerTurnsOnePlainTurnPerCycleWithoutEnd) {
    GameObject& spinner = engine.CreateGameObject("spinner");
    TweenHandle h = engine::LocalRotateTo(spinner.transform(), {0.0f, 0.0f, -360.0f}, 1.0f,
                                          RotateMode::Beyond360)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Incremental);
    Steps(150);
    EXPECT_NEAR(spinner.transform().localEulerAngles().z, -900.0f, 1e-2f);
    EXPECT_TRUE(h.IsPlaying());
}

// Runs a one second shake in a new engine with the given seed and returns the local position after
// each of its 60 frames. A separate engine per call keeps the runs from influencing each other, so
// two results can be compared frame by frame.
std::vector<Vec3> ShakeFrames(uint32_t seed) {
    Engine world(engine::EngineConfig{seed});
    GameObject& cam = world.CreateGameObject("camera");
    cam.transform().SetLocalPosition({0.5f, 1.0f, -10.0f});
    engine::ShakePosition(cam.transform(), 1.0f, Vec3{0.2f, 0.1f, 0.0f}, 12, 60.0f);
    std::vector<Vec3> frames;
    for (int i = 0; i < 60; ++i) {
        world.Step();
        frames.push_back(cam.transform().localPosition());
    }
    return frames;
}

TEST_F(TweenTargetsTest, ShakeIsTheSameForTheSameSeedAndEndsWhereItBegan) {
    std::vector<Vec3> first = ShakeFrames(7);
    EXPECT_EQ(first, ShakeFrames(7));
    EXPECT_NE(first, ShakeFrames(8));
    EXPECT_EQ(first.back(), (Vec3{0.5f, 1.0f, -10.0f}));
    float furthest = 0.0f;
    // The last frame is left out because it was checked above for an exact return to the start. In
    // the others each axis stays within its own strength, with a little room for rounding, and z,
    // with strength 0, must not move at all.
    for (size_t i = 0; i + 1 < first.size(); ++i) {
        Vec3 offset = first[i] - Vec3{0.5f, 1.0f, -10.0f};
        EXPECT_LE(std::fabs(offset.x), 0.2f + 1e-5f);
        EXPECT_LE(std::fabs(offset.y), 0.1f + 1e-5f);
        EXPECT_EQ(offset.z, 0.0f);
        furthest = std::max(furthest, offset.Length());
    }
    // Without this a shake that never moved would pass the limits above.
    EXPECT_GT(furthest, 0.05f);
}

}  // namespace
