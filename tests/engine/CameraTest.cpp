/*
 * Checks how an orthographic camera turns screen pixels into world points and back, which camera
 * sets the view that a frame is drawn with, and how a sprite renderer's world bounds follow its
 * transform. Each test builds its own Engine, so no camera or object carries over. Conversions and
 * bounds are read straight after the setters, while the view is read from the draw list after a
 * Step.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Bounds;
using engine::Camera;
using engine::Engine;
using engine::GameObject;
using engine::Vec3;

// The margin is absolute and serves pixels as well as world units. Floats near 1920 are about
// 0.0001 apart, so a round trip may be off by a few such steps and still pass.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST(Camera, ScreenAndWorldPointsRoundTripAtAnySizeAndAspect) {
    struct Case {
        int width;
        int height;
        float size;
        Vec3 eye;
    };
    const Case cases[] = {
        {1080, 1920, 5.0f, {0.0f, 0.0f, -1.0f}},
        {720, 1600, 3.7f, {2.0f, -1.5f, -1.0f}},
        {1920, 1080, 7.25f, {-4.0f, 3.2f, -10.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Engine engine;
        ASSERT_TRUE(engine.screen().SetSize(c.width, c.height));
        Camera& camera = engine.CreateGameObject("camera").AddComponent<Camera>();
        camera.transform().SetPosition(c.eye);
        camera.SetOrthographicSize(c.size);
        // The orthographic size is half the view's height, and the width follows from the aspect:
        // 5 * 1080 / 1920 gives a half width of 2.8125.
        float halfWidth = c.size * static_cast<float>(c.width) / static_cast<float>(c.height);
        float w = static_cast<float>(c.width);
        float h = static_cast<float>(c.height);

        // Pixel (0, 0) is the lower left corner, and the screen z is a distance in front of the
        // eye: 1 from an eye at z -1 lands on z 0.
        ExpectNear(camera.ScreenToWorldPoint({0.0f, 0.0f, 1.0f}),
                   {c.eye.x - halfWidth, c.eye.y - c.size, c.eye.z + 1.0f});
        ExpectNear(camera.ScreenToWorldPoint({w, h, 0.0f}),
                   {c.eye.x + halfWidth, c.eye.y + c.size, c.eye.z});
        ExpectNear(camera.ScreenToWorldPoint({w * 0.5f, h * 0.5f, 0.0f}), c.eye);
        for (Vec3 screen : {Vec3{13.0f, 977.0f, 1.0f}, Vec3{w - 1.0f, 2.0f, 0.5f}}) {
            ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen);
        }
        Vec3 world{c.eye.x + 1.25f, c.eye.y - 0.5f, 0.0f};
        ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world);
    }
}

TEST(Camera, MainCameraIsTheFirstActiveEnabledOneAndSetsTheView) {
    Engine engine;
    GameObject& off = engine.CreateGameObject("off");
    off.AddComponent<Camera>().SetEnabled(false);
    GameObject& rig = engine.CreateGameObject("rig");
    GameObject& eye = engine.CreateGameObject("eye", &rig);
    Camera& main = eye.AddComponent<Camera>();
    main.SetOrthographicSize(4.5f);
    main.SetBackgroundColor(engine::Color::FromHex("#1E2A4A"));
    rig.transform().SetPosition({1.0f, 2.0f, 0.0f});
    engine.CreateGameObject("late").AddComponent<Camera>().SetOrthographicSize(9.0f);

    EXPECT_EQ(Camera::Main(engine), &main);
    engine.Step();
    ASSERT_TRUE(engine.drawList().view());
    EXPECT_EQ(engine.drawList().view()->center, (engine::Vec2{1.0f, 2.0f}));
    EXPECT_FLOAT_EQ(engine.drawList().view()->orthographicSize, 4.5f);
    EXPECT_EQ(engine.drawList().view()->background, engine::Color::FromHex("#1E2A4A"));

    // Switching the parent off takes "eye" out too. "off" is still disabled, so the choice falls
    // to "late", known by its size of 9.
    rig.SetActive(false);
    EXPECT_EQ(Camera::Main(engine)->orthographicSize(), 9.0f);
}

TEST(Camera, SpriteBoundsFollowPivotScaleRotationAndParents) {
    Engine engine;
    engine::Sprite sprite =
        engine::Sprite::FromSvg("Test/Hotel", "hotel.svg",
                                R"(<svg width="200" height="100" data-pivot="0.5 0">)")
            .Value();
    GameObject& building = engine.CreateGameObject("building");
    building.transform().SetPosition({10.0f, 0.0f, 0.0f});
    GameObject& front = engine.CreateGameObject("front", &building);
    front.transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    front.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    auto& renderer = front.AddComponent<engine::SpriteRenderer>(&sprite);

    // The 200 x 100 sprite is 2 x 1 units, doubled by the scale to 4 x 2. Its pivot is the middle
    // of the bottom edge and sits at (11, 2), so the centre is one unit higher, at y 3.
    Bounds b = renderer.bounds();
    ExpectNear(b.center, {11.0f, 3.0f, 0.0f});
    ExpectNear(b.size, {4.0f, 2.0f, 0.0f});
    // The pivot is halfway across, so mirroring about it leaves the box where it was.
    renderer.SetFlipX(true);
    ExpectNear(renderer.bounds().center, {11.0f, 3.0f, 0.0f});
    // A quarter turn about the pivot at (11, 2) swings the centre from above it to its left, at
    // (10, 2), and swaps width and height.
    front.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    b = renderer.bounds();
    ExpectNear(b.center, {10.0f, 2.0f, 0.0f});
    ExpectNear(b.size, {2.0f, 4.0f, 0.0f});
    ExpectNear(b.min(), {9.0f, 0.0f, 0.0f});
}

}  // namespace
