/*
 * Checks the layout of UI rectangles: how anchors, pivot, position and size give a rectangle on
 * the screen, and how points map between the screen and an element. The fixture holds an engine
 * and one canvas, and elements are hung below it with Element(). Results are read straight after a
 * change of the screen or of an element, without running a frame. The last test covers the
 * screen's own size and safe area.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Canvas;
using engine::Engine;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

// Takes an optional because ScreenRect() may have no result, and stops there before reading it.
// The four edges are compared with a small tolerance, as scaling and rotation round.
void ExpectRectNear(std::optional<Rect> actual, Rect expected) {
    ASSERT_TRUE(actual);
    EXPECT_NEAR(actual->xMin(), expected.xMin(), 1e-3f);
    EXPECT_NEAR(actual->yMin(), expected.yMin(), 1e-3f);
    EXPECT_NEAR(actual->xMax(), expected.xMax(), 1e-3f);
    EXPECT_NEAR(actual->yMax(), expected.yMax(), 1e-3f);
}

class RectTransformTest : public ::testing::Test {
protected:
    RectTransform& Element(GameObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                           Vec2 position, Vec2 sizeDelta) {
        GameObject& o = engine.CreateGameObject("element", &parent);
        RectTransform& rt = o.AddComponent<RectTransform>();
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetPivot(pivot);
        rt.SetAnchoredPosition(position);
        // The size comes on top of the span between the anchors: with anchors 0 to 1 in x and a
        // delta of 0 the element is as wide as its parent, and with both anchors at one point the
        // delta is the whole size.
        rt.SetSizeDelta(sizeDelta);
        return rt;
    }

    Engine engine;
    // Members are initialised in the order they are declared, so the engine must stay above the
    // canvas object and that above the canvas.
    GameObject& canvasObject = engine.CreateGameObject("canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
};

TEST_F(RectTransformTest, AnchorsFollowTheScreenEdgesOnScreensOfAnotherShape) {
    RectTransform& bottomBar = Element(canvasObject, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 270});
    // Anchored to the middle of the bar's right edge. Its centre lies 150 left of that edge, so
    // its left side is 150 + 100 = 250 from it, and its bottom is 270 / 2 - 100 = 35 up; the
    // expected rectangle below uses both numbers.
    RectTransform& upButton =
        Element(bottomBar.gameObject(), {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-150, 0}, {200, 200});
    RectTransform& topBar = Element(canvasObject, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150});
    RectTransform& panel =
        Element(canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {800, 600});

    struct Case {
        int width;
        int height;
        float scale;  // the largest at which the whole 1080 x 1920 design fits
    };
    // The scale is the smaller of width / 1080 and height / 1920. For 540 x 1170 that is 0.5
    // against about 0.61, so 0.5, and the spare height goes to the canvas as 1170 / 0.5 = 2340.
    const Case cases[] = {
        {1080, 1920, 1.0f},  // the design itself
        {540, 960, 0.5f},    // the desktop window
        {540, 1170, 0.5f},   // a taller phone: the canvas is 1080 x 2340
        {1440, 1920, 1.0f},  // a wider screen: the canvas is 1440 x 1920
        {2160, 3840, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ASSERT_TRUE(engine.screen().SetSize(c.width, c.height));
        float w = static_cast<float>(c.width);
        float h = static_cast<float>(c.height);
        float k = c.scale;
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), k);
        EXPECT_FLOAT_EQ(canvas.size().x, w / k);
        EXPECT_FLOAT_EQ(canvas.size().y, h / k);
        ExpectRectNear(bottomBar.ScreenRect(), Rect(0, 0, w, 270 * k));
        ExpectRectNear(upButton.ScreenRect(), Rect(w - 250 * k, 35 * k, 200 * k, 200 * k));
        ExpectRectNear(topBar.ScreenRect(), Rect(0, h - 150 * k, w, 150 * k));
        ExpectRectNear(panel.ScreenRect(),
                       Rect(w / 2 - 400 * k, h / 2 + 40 * k - 300 * k, 800 * k, 600 * k));
        // rect() is in canvas units while ScreenRect() is in pixels, hence the division by the
        // scale.
        EXPECT_FLOAT_EQ(bottomBar.rect().width, w / k);
    }
}

TEST_F(RectTransformTest, OffsetsSetTheEdgesAndScreenPointsMapThroughScaleAndRotation) {
    RectTransform& panel = Element(canvasObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The offsets are distances from the anchored corners to the element's corners, so values for
    // the upper right corner point inwards when negative. The default screen has scale 1, so the
    // panel is 1080 - 60 = 1020 wide and 1920 - 160 = 1760 high.
    panel.SetOffsetMin({20, 100});
    panel.SetOffsetMax({-40, -60});
    EXPECT_EQ(panel.offsetMin(), (Vec2{20, 100}));
    EXPECT_EQ(panel.offsetMax(), (Vec2{-40, -60}));
    ExpectRectNear(panel.ScreenRect(), Rect(20, 100, 1080 - 60, 1920 - 160));

    // A child turned a quarter and doubled: its local x runs up the screen.
    RectTransform& icon =
        Element(panel.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20});
    icon.transform().SetLocalEulerAngles({0, 0, 90});
    icon.transform().SetLocalScale({2, 2, 1});
    Vec2 centre{20 + (1080 - 60) / 2.0f, 100 + (1920 - 160) / 2.0f};
    // Ten units along local x are doubled to 20 and turned upwards: from the centre (530, 980) to
    // (530, 1000).
    std::optional<Vec2> along = icon.LocalToScreenPoint({10, 0});
    ASSERT_TRUE(along);
    EXPECT_NEAR(along->x, centre.x, 1e-3f);
    EXPECT_NEAR(along->y, centre.y + 20, 1e-3f);
    std::optional<Vec2> back = icon.ScreenToLocalPoint(*along);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->x, 10, 1e-3f);
    EXPECT_NEAR(back->y, 0, 1e-3f);
    // 50 x 20 doubled is 100 x 40, and the quarter turn swaps the sides.
    ExpectRectNear(icon.ScreenRect(), Rect(centre.x - 20, centre.y - 50, 40, 100));

    // A scale of zero flattens the element to a line, which cannot be mapped back, so there is no
    // local point.
    icon.transform().SetLocalScale({0, 2, 1});
    EXPECT_FALSE(icon.ScreenToLocalPoint(centre));
}

TEST_F(RectTransformTest, AnElementCanBeFittedToTheSafeAreaThroughItsParent) {
    // A phone with a notch at the top and a bar at the bottom.
    ASSERT_TRUE(engine.screen().SetSize(540, 1170));
    engine.screen().SetSafeArea(Rect(0, 34, 540, 1090));
    // In canvas units measured from the middle of the screen. At scale 0.5 the lower edge is (34 -
    // 585) / 0.5 = -1102 and the upper one (1124 - 585) / 0.5 = 1078.
    Rect safe = canvas.SafeArea();
    EXPECT_FLOAT_EQ(safe.xMin(), -540);
    EXPECT_FLOAT_EQ(safe.yMin(), -1102);
    EXPECT_FLOAT_EQ(safe.xMax(), 540);
    EXPECT_FLOAT_EQ(safe.yMax(), 1078);

    RectTransform& parent = Element(canvasObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& fitted =
        Element(parent.gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The fit a safe-area element makes: the safe corners in the parent's units, taken
    // as edge offsets from the parent's rectangle.
    Rect area = engine.screen().safeArea();
    std::optional<Vec2> lo = parent.ScreenToLocalPoint(area.min());
    std::optional<Vec2> hi = parent.ScreenToLocalPoint(area.max());
    ASSERT_TRUE(lo && hi);
    Rect box = parent.rect();
    // Local points and rect() share the parent's origin, so their difference is a plain edge
    // offset: here 68 at the bottom (-1102 + 1170) and -92 at the top (1078 - 1170).
    fitted.SetOffsetMin(*lo - box.min());
    fitted.SetOffsetMax(*hi - box.max());
    ExpectRectNear(fitted.ScreenRect(), area);

    // On a screen without cut-outs both offsets are zero.
    ASSERT_TRUE(engine.screen().SetSize(540, 960));
    lo = parent.ScreenToLocalPoint(engine.screen().safeArea().min());
    hi = parent.ScreenToLocalPoint(engine.screen().safeArea().max());
    ASSERT_TRUE(lo && hi);
    EXPECT_NEAR((*lo - parent.rect().min()).Length(), 0.0f, 1e-3f);
    EXPECT_NEAR((*hi - parent.rect().max()).Length(), 0.0f, 1e-3f);
}

TEST(Screen, RefusesEmptySizesAndClipsTheSafeArea) {
    engine::Screen screen;
    EXPECT_EQ(screen.width(), 1080);
    EXPECT_EQ(screen.height(), 1920);
    // A width of zero is refused and the old size stays, which keeps the scale from becoming zero.
    EXPECT_FALSE(screen.SetSize(0, 960));
    EXPECT_EQ(screen.width(), 1080);
    ASSERT_TRUE(screen.SetSize(540, 960));
    EXPECT_EQ(screen.safeArea(), Rect(0, 0, 540, 960));
    // The area is cut to the screen: x from -10..590 to 0..540 and y from 40..2040 to 40..960,
    // which leaves a height of 920.
    screen.SetSafeArea(Rect(-10, 40, 600, 2000));
    EXPECT_EQ(screen.safeArea(), Rect(0, 40, 540, 920));
}

}  // namespace
