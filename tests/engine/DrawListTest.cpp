/*
 * Checks the list of draw commands, first by itself and then as a frame fills it. The first tests
 * add commands by hand to see sorting, clearing and the keeping of texts. The DrawFrameTest ones
 * build objects, run a Step and read back the world and interface layers: their order, placement,
 * fading and the visible part of filled images. A colour's red channel often serves as a tag that
 * tells which object a command came from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Canvas;
using engine::CanvasGroup;
using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;
using engine::DrawLayer;
using engine::DrawList;
using engine::Engine;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

engine::Sprite MakeSprite(const char* svg) {
    return engine::Sprite::FromSvg("Test/Sprite", "sprite.svg", svg).Value();
}

// Commands are told apart by their colour's red channel, set to a tag / 100.
std::vector<int> Tags(const std::vector<DrawCommand>& commands) {
    std::vector<int> tags;
    for (const DrawCommand& c : commands) {
        // Adding 0.5 before the cut to int rounds to the nearest tag, since a value such as 0.29
        // times 100 may come out just below 29.
        tags.push_back(static_cast<int>(c.color.r * 100.0f + 0.5f));
    }
    return tags;
}

Color Tagged(int tag) {
    return {static_cast<float>(tag) / 100.0f, 0.0f, 0.0f, 1.0f};
}

TEST(DrawList, SortsEachLayerByOrderAndKeepsSubmissionOrderForTies) {
    DrawList list;
    const int uiOrders[] = {5, -1, 5};
    // Enough commands with ties that only a tie-break on submission keeps them in order.
    for (int i = 0; i < 60; ++i) {
        DrawCommand c;
        // 37 leaves 1 when divided by 4, so the orders run 0, 1, 2, 3 over and over: 15 commands
        // for each order, none next to another of its own.
        c.order = (i * 37) % 4;
        c.color = Tagged(i);
        list.Add(DrawLayer::World, c);
    }
    for (int i = 0; i < 3; ++i) {
        DrawCommand c;
        c.order = uiOrders[i];
        c.color = Tagged(70 + i);
        list.Add(DrawLayer::Ui, c);
    }
    list.Sort();
    // Builds the stable order without sorting, by picking the commands of each order in the
    // sequence they were added: 0, 4, 8 and so on to 56, then 1, 5, 9.
    std::vector<int> expected;
    for (int order = 0; order < 4; ++order) {
        for (int i = 0; i < 60; ++i) {
            if ((i * 37) % 4 == order) {
                expected.push_back(i);
            }
        }
    }
    EXPECT_EQ(Tags(list.world()), expected);
    // Order -1 comes first, and the two commands of order 5 stay as they were added.
    EXPECT_EQ(Tags(list.ui()), (std::vector<int>{71, 70, 72}));

    list.Clear();
    EXPECT_TRUE(list.world().empty());
    EXPECT_TRUE(list.ui().empty());
    EXPECT_FALSE(list.view());
}

TEST(DrawList, TextsAreCopiesThatOutliveTheirSource) {
    DrawList list;
    std::string first = "SCORE: 10";
    list.AddText(DrawLayer::Ui, DrawCommand{}, first);
    list.AddText(DrawLayer::World, DrawCommand{}, "4");
    // Overwriting the source after the call shows that the list holds its own characters. The text
    // added in between, on the other layer, must not disturb the first one either.
    first = "changed";
    EXPECT_EQ(list.TextOf(list.ui()[0]), "SCORE: 10");
    EXPECT_EQ(list.TextOf(list.world()[0]), "4");
    EXPECT_EQ(list.ui()[0].kind, DrawKind::Text);
}

class DrawFrameTest : public ::testing::Test {
protected:
    // Without a parent the object becomes a root. The order and the tag are what the tests later
    // find in the command.
    SpriteRenderer& AddSprite(const char* name, int order, int tag, GameObject* parent = nullptr) {
        auto& r = engine.CreateGameObject(name, parent).AddComponent<SpriteRenderer>(&sprite);
        r.SetSortingOrder(order);
        r.SetColor(Tagged(tag));
        return r;
    }
    Image& AddImage(GameObject& parent, int tag) {
        GameObject& o = engine.CreateGameObject("image", &parent);
        o.AddComponent<RectTransform>();
        Image& image = o.AddComponent<Image>();
        image.SetColor(Tagged(tag));
        return image;
    }

    // Declared before the engine, so it is destroyed after it. Renderers and images are given its
    // address, and draw commands carry that same pointer, so it has to outlive them.
    engine::Sprite sprite = MakeSprite(R"(<svg width="200" height="100" data-pivot="0.5 0">)");
    Engine engine;
};

TEST_F(DrawFrameTest, WorldSortsByOrderInHierarchyOrderAndUiFollowsCanvasOrder) {
    // World: orders 1, 0, 1 (child of the first), 0; ties keep hierarchy order.
    SpriteRenderer& a = AddSprite("a", 1, 1);
    AddSprite("b", 0, 2);
    AddSprite("a-child", 1, 3, &a.gameObject());
    AddSprite("c", 0, 4);
    // UI: the canvas made first draws over the later one by its higher order.
    GameObject& top = engine.CreateGameObject("top");
    top.AddComponent<Canvas>().SetSortingOrder(2);
    AddImage(top, 20);
    AddImage(top, 21);
    GameObject& bottom = engine.CreateGameObject("bottom");
    bottom.AddComponent<Canvas>();
    AddImage(bottom, 30);

    engine.Step();
    // Order 0 holds b and c, and order 1 holds a and its child, each pair in hierarchy order.
    EXPECT_EQ(Tags(engine.drawList().world()), (std::vector<int>{2, 4, 1, 3}));
    // The lower canvas never set an order, and the result shows that it sorts below order 2
    // although it was created last.
    EXPECT_EQ(Tags(engine.drawList().ui()), (std::vector<int>{30, 20, 21}));
}

TEST_F(DrawFrameTest, SpriteCommandCarriesPlacementFlipAndTint) {
    GameObject& parent = engine.CreateGameObject("parent");
    parent.transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    SpriteRenderer& r = AddSprite("guest", 3, 7, &parent);
    r.transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    r.transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    r.SetFlipX(true);
    // Replaces the tag colour from AddSprite, so that the alpha can be followed into the command.
    r.SetColor({1.0f, 1.0f, 1.0f, 0.25f});
    GameObject& label = engine.CreateGameObject("label", &parent);
    auto& mesh = label.AddComponent<engine::TextMesh>();
    mesh.SetText("3");
    mesh.SetAnchor(engine::TextAnchor::LowerLeft);
    mesh.SetSortingOrder(4);

    engine.Step();
    const auto& world = engine.drawList().world();
    ASSERT_EQ(world.size(), 2u);
    const DrawCommand& c = world[0];
    EXPECT_EQ(c.kind, DrawKind::Sprite);
    EXPECT_EQ(c.sprite, &sprite);
    EXPECT_EQ(c.order, 3);
    // The parent's scale applies to the local offset as well: 10 + 2 * 1 = 12 across and 0 + 2 * 2
    // = 4 up.
    EXPECT_EQ(c.position, (Vec2{12.0f, 4.0f}));
    // The size is the sprite's own, 200 x 100 pixels as 2 x 1 units. The parent's doubling shows
    // up only in the scale, whose x also carries the flip as a minus sign.
    EXPECT_EQ(c.size, (Vec2{2.0f, 1.0f}));
    EXPECT_EQ(c.pivot, (Vec2{0.5f, 0.0f}));
    EXPECT_EQ(c.scale, (Vec2{-2.0f, 2.0f}));
    EXPECT_FLOAT_EQ(c.rotation, 30.0f);
    EXPECT_FLOAT_EQ(c.color.a, 0.25f);
    const DrawCommand& t = world[1];
    EXPECT_EQ(engine.drawList().TextOf(t), "3");
    // The LowerLeft anchor becomes pivot (0, 0), so the text grows right and up from its position.
    // The label has no offset of its own and sits at its parent's (10, 0).
    EXPECT_EQ(t.pivot, (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(t.position, (Vec2{10.0f, 0.0f}));
}

TEST_F(DrawFrameTest, CanvasGroupAlphaMultipliesEverythingBelowIt) {
    GameObject& canvas = engine.CreateGameObject("canvas");
    canvas.AddComponent<Canvas>();
    GameObject& outer = engine.CreateGameObject("outer", &canvas);
    outer.AddComponent<RectTransform>();
    CanvasGroup& outerGroup = outer.AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    GameObject& inner = engine.CreateGameObject("inner", &outer);
    inner.AddComponent<RectTransform>();
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.SetAlpha(0.4f);
    Image& faded = AddImage(inner, 1);
    faded.SetColor(Tagged(1).WithAlpha(0.5f));
    GameObject& label = engine.CreateGameObject("label", &inner);
    label.AddComponent<RectTransform>();
    label.AddComponent<engine::Text>("Paused").SetColor(Tagged(2));
    AddImage(outer, 3);
    AddImage(canvas, 4);

    // Group changes reach the commands when a frame is drawn, so each reading runs a Step first
    // and then collects the alphas in drawing order.
    auto alphas = [&] {
        engine.Step();
        std::vector<float> out;
        for (const DrawCommand& c : engine.drawList().ui()) {
            out.push_back(c.color.a);
        }
        return out;
    };
    std::vector<float> drawn = alphas();
    ASSERT_EQ(drawn.size(), 4u);
    // The image's own alpha and both groups multiply: 0.5 * 0.4 * 0.5 = 0.1. The label is opaque
    // itself and gets 0.2, the image under the outer group alone 0.5, and the one directly on the
    // canvas stays at 1.
    EXPECT_FLOAT_EQ(drawn[0], 0.5f * 0.4f * 0.5f);
    EXPECT_FLOAT_EQ(drawn[1], 0.5f * 0.4f);
    EXPECT_FLOAT_EQ(drawn[2], 0.5f);
    EXPECT_FLOAT_EQ(drawn[3], 1.0f);
    // Fading touches the alpha only and leaves the colour channels as they were set.
    EXPECT_FLOAT_EQ(engine.drawList().ui()[0].color.r, Tagged(1).r);

    // A disabled group stops counting; a group at alpha 0 hides its subtree entirely.
    innerGroup.SetEnabled(false);
    drawn = alphas();
    ASSERT_EQ(drawn.size(), 4u);
    // Without the inner group's 0.4, the image's own 0.5 times the outer 0.5 remains.
    EXPECT_FLOAT_EQ(drawn[0], 0.25f);
    outerGroup.SetAlpha(0.0f);
    engine.Step();
    // Nothing is submitted for the hidden subtree, not even commands with alpha 0, so only the
    // image directly on the canvas is left.
    EXPECT_EQ(Tags(engine.drawList().ui()), (std::vector<int>{4}));
}

TEST_F(DrawFrameTest, FilledImageShowsItsShareFromTheOriginEnd) {
    struct Case {
        Image::Type type;
        Image::FillMethod method;
        Image::FillOrigin origin;
        // The share of the image to show, from 0 to 1. A vertical fill of 0.25 keeps 25 of the 100
        // pixels: y 910 to 935 from the start, or 985 to 1010 from the end. The uv range shrinks
        // by the same share, so the picture is cut and not squeezed.
        float amount;
        Vec2 screenMin;
        Vec2 screenMax;
        Vec2 uvMin;
        Vec2 uvMax;
    };
    using F = Image::FillMethod;
    using O = Image::FillOrigin;
    using T = Image::Type;
    // A 200 x 100 image in the middle of the 1080 x 1920 screen: x 440..640, y 910..1010.
    const Case cases[] = {
        {T::Filled, F::Vertical, O::Start, 0.25f, {440, 910}, {640, 935}, {0, 0}, {1, 0.25f}},
        {T::Filled, F::Vertical, O::End, 0.25f, {440, 985}, {640, 1010}, {0, 0.75f}, {1, 1}},
        {T::Filled, F::Horizontal, O::Start, 0.5f, {440, 910}, {540, 1010}, {0, 0}, {0.5f, 1}},
        {T::Filled, F::Horizontal, O::End, 0.125f, {615, 910}, {640, 1010}, {0.875f, 0}, {1, 1}},
        {T::Filled, F::Vertical, O::Start, 1.0f, {440, 910}, {640, 1010}, {0, 0}, {1, 1}},
        {T::Simple, F::Vertical, O::Start, 0.25f, {440, 910}, {640, 1010}, {0, 0}, {1, 1}},
    };
    GameObject& canvas = engine.CreateGameObject("canvas");
    canvas.AddComponent<Canvas>();
    Image& image = AddImage(canvas, 1);
    image.GetComponent<RectTransform>()->SetSizeDelta({200.0f, 100.0f});
    image.SetSprite(&sprite);
    // One image goes through all the cases, and each case sets all four fill properties, so
    // nothing is left over from the one before. The last case has a share of 0.25 but type Simple,
    // and is drawn whole.
    for (const Case& c : cases) {
        // Packs method and origin into one number, so a failure names the pair it belongs to.
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + static_cast<int>(c.origin));
        image.SetType(c.type);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillAmount(c.amount);
        engine.Step();
        ASSERT_EQ(engine.drawList().ui().size(), 1u);
        const DrawCommand& d = engine.drawList().ui()[0];
        auto corners = DrawList::Corners(d);
        // Corners 0 and 2 lie diagonally opposite, the lowest x and y against the highest, so the
        // two of them fix the whole rectangle.
        EXPECT_FLOAT_EQ(corners[0].x, c.screenMin.x);
        EXPECT_FLOAT_EQ(corners[0].y, c.screenMin.y);
        EXPECT_FLOAT_EQ(corners[2].x, c.screenMax.x);
        EXPECT_FLOAT_EQ(corners[2].y, c.screenMax.y);
        EXPECT_EQ(d.uvMin, c.uvMin);
        EXPECT_EQ(d.uvMax, c.uvMax);
        // The pivot point stays where the whole image has it.
        EXPECT_EQ(d.position, (Vec2{540.0f, 960.0f}));
    }
    image.SetType(Image::Type::Filled);
    // With a share of zero there is nothing to show, and the image submits no command instead of
    // an empty rectangle.
    image.SetFillAmount(0.0f);
    engine.Step();
    EXPECT_TRUE(engine.drawList().ui().empty());
}

}  // namespace
