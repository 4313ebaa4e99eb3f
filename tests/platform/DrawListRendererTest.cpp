/*
 * Draws command lists through the fixture and checks what reaches the canvas. A test fills a
 * DrawList and passes it to Draw, which gives nullopt or an error text; it then samples pixels,
 * measures the lit area, or reads the renderer's counters and recorded calls. The earlier tests
 * cover placement, order, blending, bars and text. Later ones follow the texture cache over many
 * frames, where the exact number of draws matters because textures come into use and are dropped
 * by frame count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/DrawCommand.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;
using engine::DrawLayer;
using engine::DrawList;
using engine::Vec2;

const Color red{1.0f, 0.0f, 0.0f, 1.0f};
const Color blue{0.0f, 0.0f, 1.0f, 1.0f};
// Has to equal the background that View() gives when no colour is passed, since probes beside a
// world picture expect it.
const Color grey{0.2f, 0.2f, 0.2f, 1.0f};

// Leaves the pivot at its default, which the cases below need to be the centre: a 180 x 320 box at
// (90, 160) has to cover the whole canvas.
DrawCommand Rect(Vec2 position, Vec2 size, Color color, int order = 0) {
    DrawCommand command;
    command.kind = DrawKind::Rect;
    command.position = position;
    command.size = size;
    command.color = color;
    command.order = order;
    return command;
}

// The command keeps a pointer to the sprite, so the sprite must outlive every draw of a list that
// holds the command.
DrawCommand SpriteAt(const engine::Sprite& sprite, Vec2 position, Color color = Color::White()) {
    DrawCommand command;
    command.kind = DrawKind::Sprite;
    command.sprite = &sprite;
    command.position = position;
    command.size = sprite.Size();
    command.pivot = sprite.Pivot();
    command.color = color;
    return command;
}

class DrawListRendererTest : public RenderFixture {
protected:
    // A frame of one sprite at `position`, scaled, over the default view.
    std::optional<std::string> DrawScaled(const engine::Sprite& sprite, Vec2 scale,
                                          Vec2 position = {0.0f, 0.0f},
                                          Color color = Color::White()) {
        // The list is new on each call, so what carries over from one call to the next is the
        // renderer's own state, such as its textures. The tests that count textures depend on
        // that.
        DrawList list;
        list.SetView(View());
        DrawCommand command = SpriteAt(sprite, position, color);
        command.scale = scale;
        list.Add(DrawLayer::World, command);
        return Draw(list);
    }
};

// A canvas pixel with its row counted from the top, unlike interface and world positions, whose y
// goes up.
struct Probe {
    int x;
    int y;
    Color expected;
};

// The fixture is passed to build as a parameter, so the captureless lambdas in the table can still
// reach its sprites.
struct PixelCase {
    const char* name;
    std::function<void(DrawList&, const DrawListRendererTest&)> build;
    std::vector<Probe> probes;
};

// The canvas is 180 x 320: its centre is (90, 160), and the world shows 100 pixels a unit.
TEST_F(DrawListRendererTest, KnownListsGiveKnownPixels) {
    const std::vector<PixelCase> cases = {
        {"a solid interface rectangle sits at its place, y up from the bottom",
         [](DrawList& list, const DrawListRendererTest&) {
             // With the pivot at (0, 0) the lower-left corner sits on (20, 20). The box spans x 20
             // to 60 and, counted from the top, rows 320 - 60 = 260 to 320 - 20 = 300, so (65,
             // 280) and (40, 255) each miss it by 5 pixels.
             DrawCommand rect = Rect({20.0f, 20.0f}, {40.0f, 40.0f}, red);
             rect.pivot = {0.0f, 0.0f};
             list.Add(DrawLayer::Ui, rect);
         },
         {{40, 280, red}, {22, 298, red}, {65, 280, Color::Black()}, {40, 255, Color::Black()}}},
        {"alpha blends over what is below",
         [](DrawList& list, const DrawListRendererTest&) {
             list.Add(DrawLayer::Ui, Rect({90.0f, 160.0f}, {180.0f, 320.0f}, blue));
             // Half of red over half of blue gives (0.5, 0, 0.5). The probe at (10, 10) shows that
             // the blue outside the small box is untouched.
             list.Add(DrawLayer::Ui, Rect({90.0f, 160.0f}, {40.0f, 40.0f}, red.WithAlpha(0.5f)));
         },
         {{90, 160, {0.5f, 0.0f, 0.5f}}, {10, 10, blue}}},
        {"the tint multiplies a sprite",
         [](DrawList& list, const DrawListRendererTest& t) {
             list.SetView(View());
             // The picture is 100 pixels high around row 160, so it covers rows 110 to 210, and
             // the probe at row 100 must still show the background.
             list.Add(DrawLayer::World, SpriteAt(*t.solid_, {0.0f, 0.0f}, {0.0f, 1.0f, 0.5f}));
         },
         {{90, 160, {0.0f, 1.0f, 0.5f}}, {90, 100, grey}}},
        {"a tinted, half transparent sprite blends its tint",
         [](DrawList& list, const DrawListRendererTest& t) {
             list.SetView(View({0.0f, 0.0f}, Color::Black()));
             list.Add(DrawLayer::World, SpriteAt(*t.solid_, {0.0f, 0.0f}, blue.WithAlpha(0.5f)));
         },
         {{90, 160, {0.0f, 0.0f, 0.5f}}}},
        {"a faded picture with transparency of its own multiplies both",
         [](DrawList& list, const DrawListRendererTest& t) {
             list.SetView(View({0.0f, 0.0f}, Color::Black()));
             // The picture's own alpha of 0.5 times the tint's 0.5 leaves 0.25 of red over black.
             // Applying just one of the two would give 0.5.
             list.Add(DrawLayer::World, SpriteAt(*t.veil_, {0.0f, 0.0f}, red.WithAlpha(0.5f)));
         },
         {{90, 160, {0.25f, 0.0f, 0.0f}}, {90, 100, Color::Black()}}},
        {"a higher order draws on top of an earlier submission",
         [](DrawList& list, const DrawListRendererTest&) {
             list.SetView(View());
             // Red is added first but has the higher order, so submission order alone would
             // wrongly leave blue on top.
             list.Add(DrawLayer::World, Rect({0.0f, 0.0f}, {1.0f, 1.0f}, red, 5));
             list.Add(DrawLayer::World, Rect({0.0f, 0.0f}, {1.0f, 1.0f}, blue, 1));
         },
         {{90, 160, red}}},
        {"equal orders keep the submission order",
         [](DrawList& list, const DrawListRendererTest&) {
             list.SetView(View());
             // The equal orders make this a check that sorting is stable: the later blue must end
             // up on top.
             list.Add(DrawLayer::World, Rect({0.0f, 0.0f}, {1.0f, 1.0f}, red, 3));
             list.Add(DrawLayer::World, Rect({0.0f, 0.0f}, {1.0f, 1.0f}, blue, 3));
         },
         {{90, 160, blue}}},
        {"a turned quad covers its centre but not the corners it had upright",
         [](DrawList& list, const DrawListRendererTest& t) {
             list.SetView(View());
             DrawCommand turned = SpriteAt(*t.solid_, {0.0f, 0.0f}, red);
             // Turned by 45 degrees, the 100-pixel square reaches 50 * 1.414, about 70 pixels,
             // from its centre along each axis, so (90, 100), 60 pixels up, is now covered. The
             // probe (46, 116) was inside the upright box, but 44 + 44 = 88 is more than 70, so it
             // now shows the background.
             turned.rotation = 45.0f;
             list.Add(DrawLayer::World, turned);
         },
         {{90, 160, red},
          {90, 100, red},
          {50, 160, red},
          {130, 160, red},
          {46, 116, grey},
          {134, 204, grey}}},
        {"a half-turned rectangle stays where it was",
         [](DrawList& list, const DrawListRendererTest&) {
             DrawCommand rect = Rect({90.0f, 160.0f}, {40.0f, 60.0f}, red);
             // The box covers x 70 to 110 and rows 130 to 190 before and after the turn. The
             // probes near two opposite corners would miss if it turned about anything but its
             // centre.
             rect.rotation = 180.0f;
             list.Add(DrawLayer::Ui, rect);
         },
         {{90, 160, red}, {72, 135, red}, {108, 185, red}, {90, 195, Color::Black()}}},
        {"the interface draws over the world whatever their orders",
         [](DrawList& list, const DrawListRendererTest& t) {
             list.SetView(View());
             DrawCommand world = SpriteAt(*t.solid_, {0.0f, 0.0f}, red);
             // The orders 100 and -5 are far apart the wrong way round, so the result can come
             // only from the layers. The probe at (90, 130) lies outside the small blue box and
             // shows that the world is still there.
             world.order = 100;
             list.Add(DrawLayer::World, world);
             list.Add(DrawLayer::Ui, Rect({90.0f, 160.0f}, {20.0f, 20.0f}, blue, -5));
         },
         {{90, 160, blue}, {90, 130, red}}},
        {"a negative scale mirrors the picture",
         [](DrawList& list, const DrawListRendererTest& t) {
             list.SetView(View());
             DrawCommand mirrored = SpriteAt(*t.halves_, {0.0f, 0.0f});
             // The picture is red on its left and blue on its right, as the next case shows, so a
             // mirrored one has blue at x 60.
             mirrored.scale = {-1.0f, 1.0f};
             list.Add(DrawLayer::World, mirrored);
         },
         {{60, 160, blue}, {120, 160, red}}},
        {"an unmirrored picture keeps its sides",
         [](DrawList& list, const DrawListRendererTest& t) {
             list.SetView(View());
             list.Add(DrawLayer::World, SpriteAt(*t.halves_, {0.0f, 0.0f}));
         },
         {{60, 160, red}, {120, 160, blue}}},
        {"scale grows the box about its pivot",
         [](DrawList& list, const DrawListRendererTest& t) {
             list.SetView(View());
             DrawCommand grown = SpriteAt(*t.halves_, {0.0f, 0.0f});
             // The lower-left corner stays on pixel (90, 160) while the 100-pixel box becomes 50
             // wide and 200 high, growing up and to the right. It spans x 90 to 140 with the
             // colours meeting at 115; (150, 60) is right of it and (110, 170) is below the pivot.
             grown.pivot = {0.0f, 0.0f};
             grown.scale = {0.5f, 2.0f};
             list.Add(DrawLayer::World, grown);
         },
         {{110, 60, red}, {130, 60, blue}, {150, 60, grey}, {110, 170, grey}}},
        {"a filled image shows only its part of the picture",
         [](DrawList& list, const DrawListRendererTest& t) {
             DrawCommand half = SpriteAt(*t.halves_, {90.0f, 160.0f});
             half.size = {50.0f, 100.0f};
             // The left half of the picture fills the whole 50-pixel box, x 65 to 115. If the
             // entire picture were squeezed in, blue would begin at x 90 and the probe at 112
             // would fail.
             half.uvMax = {0.5f, 1.0f};
             list.Add(DrawLayer::Ui, half);
         },
         {{68, 160, red}, {112, 160, red}, {120, 160, Color::Black()}}},
        {"the world follows the camera",
         [](DrawList& list, const DrawListRendererTest& t) {
             // Camera and sprite share the position (1, -0.5), so the sprite lands on the canvas
             // centre. If the camera were ignored, it would be 100 pixels to the right and 50
             // down.
             list.SetView(View({1.0f, -0.5f}));
             list.Add(DrawLayer::World, SpriteAt(*t.solid_, {1.0f, -0.5f}, red));
         },
         {{90, 160, red}, {90, 100, grey}}},
        {"without a camera the world is not shown",
         [](DrawList& list, const DrawListRendererTest& t) {
             // No view is set here on purpose: the world command is dropped without an error, and
             // the canvas stays black instead of taking a view's background.
             list.Add(DrawLayer::World, SpriteAt(*t.solid_, {0.0f, 0.0f}, red));
         },
         {{90, 160, Color::Black()}}},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        c.build(list, *this);
        // A list that cannot be drawn ends the whole test, since the pixels would mean nothing. A
        // wrong pixel is merely recorded, so one run reports every bad probe.
        ASSERT_EQ(Draw(list), std::nullopt);
        for (const Probe& probe : c.probes) {
            uint32_t pixel = Pixel(probe.x, probe.y);
            EXPECT_TRUE(Close(pixel, Rgb(probe.expected)))
                << "(" << probe.x << ", " << probe.y << ") is " << std::hex << pixel
                << ", expected " << Rgb(probe.expected);
        }
    }
}

TEST_F(DrawListRendererTest, BarsFillWhatThePlayAreaLeaves) {
    struct Case {
        int w;
        int h;
        std::vector<Vec2> bars;
        std::vector<Vec2> inside;
    };
    // 300 x 320: the 180 x 320 area from x 60; 180 x 400: the 180 x 320 area from y 40.
    const std::vector<Case> cases = {
        {300, 320, {{10, 160}, {290, 160}}, {{70, 160}, {230, 10}}},
        {180, 400, {{90, 20}, {90, 380}}, {{90, 45}, {10, 355}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Each case needs its own canvas size; the play area keeps its 180 x 320 shape and is
        // centred in it.
        OpenCanvas(c.w, c.h);
        DrawList list;
        list.SetView(View());
        // The interface's lower-left pixel lands on the play area's lower-left corner.
        DrawCommand corner = Rect({0.0f, 0.0f}, {4.0f, 4.0f}, red);
        corner.pivot = {0.0f, 0.0f};
        list.Add(DrawLayer::Ui, corner);
        ASSERT_EQ(Draw(list), std::nullopt);
        for (Vec2 p : c.bars) {
            EXPECT_TRUE(Close(Pixel(static_cast<int>(p.x), static_cast<int>(p.y)),
                              Rgb(DrawListRenderer::barColor)))
                << p.x << ", " << p.y;
        }
        for (Vec2 p : c.inside) {
            EXPECT_TRUE(Close(Pixel(static_cast<int>(p.x), static_cast<int>(p.y)), Rgb(grey)))
                << p.x << ", " << p.y;
        }
        Letterbox box = Letterbox::Fit(c.w, c.h);
        // On the 180 x 400 canvas the area ends at row 40 + 320 = 360, so this samples (1, 358),
        // inside the 4 x 4 corner that fills rows 356 to 359.
        EXPECT_TRUE(Close(Pixel(box.x() + 1, box.y() + box.height() - 2), Rgb(red)));
        EXPECT_FALSE(Close(Pixel(box.x() + 1, box.y() + box.height() + 1), Rgb(red)));
    }
}

// Sets neither the kind nor the string: AddText takes the string as a separate argument. The pivot
// keeps its default, so a box is centred on its position unless the caller changes it.
DrawCommand Label(Vec2 position, Vec2 size, float fontSize, engine::TextAnchor alignment,
                  Color color) {
    DrawCommand text;
    text.position = position;
    text.size = size;
    text.fontSize = fontSize;
    text.alignment = alignment;
    text.color = color;
    return text;
}

TEST_F(DrawListRendererTest, TextsAreTintedAndPlacedByTheirAlignment) {
    struct Case {
        engine::TextAnchor alignment;
        float minX;
        float maxX;
    };
    // A box across the whole width; the word is far narrower than it.
    const std::vector<Case> cases = {
        {engine::TextAnchor::MiddleLeft, 0.0f, 70.0f},
        {engine::TextAnchor::MiddleCenter, 40.0f, 140.0f},
        {engine::TextAnchor::MiddleRight, 110.0f, 180.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        DrawList list;
        list.AddText(DrawLayer::Ui,
                     Label({90.0f, 160.0f}, {180.0f, 60.0f}, 30.0f, c.alignment, red), "Hop");
        ASSERT_EQ(Draw(list), std::nullopt);
        // Without a view the canvas is black apart from the word, so the lit area is the word's
        // own extent.
        std::optional<engine::Rect> lit = LitBounds(Rgb(Color::Black()));
        ASSERT_TRUE(lit);
        EXPECT_GE(lit->xMin(), c.minX);
        EXPECT_LE(lit->xMax(), c.maxX);
        // One line of 30 pixels, centred on the box's middle row.
        EXPECT_GT(lit->height, 12.0f);
        EXPECT_LE(lit->height, 30.0f);
        EXPECT_NEAR(lit->center().y, 160.0f, 8.0f);
        // Glyph edges blend with the black background, so only the fullest pixel can be held to
        // the tint. Taking the greatest packed value works because red on black varies in one
        // channel. The search starts from a pixel in row 0, well above the box, which covers rows
        // 130 to 190.
        uint32_t brightest = Pixel(static_cast<int>(lit->center().x), 0);
        for (int y = static_cast<int>(lit->yMin()); y < static_cast<int>(lit->yMax()); ++y) {
            for (int x = static_cast<int>(lit->xMin()); x < static_cast<int>(lit->xMax()); ++x) {
                brightest = std::max(brightest, Pixel(x, y));
            }
        }
        EXPECT_TRUE(Close(brightest, Rgb(red), 8)) << std::hex << brightest;
    }
}

TEST_F(DrawListRendererTest, AWorldTextStandsAroundItsPointAtItsLineHeight) {
    DrawList list;
    list.SetView(View({0.0f, 0.0f}, Color::Black()));
    // A text mesh has no box: its anchor's point of the text sits on the position.
    DrawCommand text =
        Label({0.5f, 0.5f}, {0.0f, 0.0f}, 0.4f, engine::TextAnchor::LowerLeft, Color::White());
    // The box has no size, so the alignment alone does not place the text; the pivot has to name
    // the same corner.
    text.pivot = engine::TextAnchorPivot(engine::TextAnchor::LowerLeft);
    list.AddText(DrawLayer::World, text, "42");
    ASSERT_EQ(Draw(list), std::nullopt);
    std::optional<engine::Rect> lit = LitBounds(Rgb(Color::Black()));
    ASSERT_TRUE(lit);
    // (0.5, 0.5) is pixel (140, 110); the digits stand above and right of it, 40 pixels a line.
    EXPECT_GE(lit->xMin(), 140.0f);
    EXPECT_LE(lit->xMin(), 150.0f);
    EXPECT_LE(lit->yMax(), 111.0f);
    EXPECT_GE(lit->yMin(), 70.0f);
    EXPECT_GT(lit->height, 20.0f);
}

TEST_F(DrawListRendererTest, LongTextsWrapInsideTheirBox) {
    DrawList list;
    list.AddText(DrawLayer::Ui,
                 Label({90.0f, 160.0f}, {120.0f, 200.0f}, 20.0f, engine::TextAnchor::MiddleCenter,
                       Color::White()),
                 "carry every guest to the floor they want");
    ASSERT_EQ(Draw(list), std::nullopt);
    std::optional<engine::Rect> lit = LitBounds(Rgb(Color::Black()));
    ASSERT_TRUE(lit);
    // The box is 120 pixels wide around x 90, so it runs from 30 to 150. With lines of 20 pixels,
    // two lines reach at most about 40, so a height above 50 takes at least three.
    EXPECT_GE(lit->xMin(), 30.0f);
    EXPECT_LE(lit->xMax(), 151.0f);
    EXPECT_GT(lit->height, 50.0f) << "several lines";
}

TEST_F(DrawListRendererTest, AnUnreadablePictureIsAnErrorNamingItsFile) {
    const char* svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)";
    std::filesystem::create_directory(temp_.Path() / "folder.svg");
    std::ofstream(temp_.Path() / "empty.svg").close();
    struct Case {
        const char* file;
        const char* why;
    };
    const Case cases[] = {
        {"gone.svg", "No such file"},
        {"folder.svg", "it is a folder"},
        {"empty.svg", "the file is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::filesystem::path file = temp_.Path() / c.file;
        // The markup passed here is good, so making the sprite succeeds for each case. The failure
        // has to come from Draw, which goes to the file at the given path.
        engine::Sprite picture = engine::Sprite::FromSvg("Test/bad", file.string(), svg).Value();
        DrawList list;
        list.SetView(View());
        list.Add(DrawLayer::World, SpriteAt(picture, {0.0f, 0.0f}));
        std::optional<std::string> error = Draw(list);
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(file.string()), std::string::npos) << *error;
        EXPECT_NE(error->find(c.why), std::string::npos) << *error;
        // The message has to stay on one line, whichever reason it gives.
        EXPECT_EQ(error->find('\n'), std::string::npos);
    }
}

TEST_F(DrawListRendererTest, ANewSizeIsDrawnFromTheNearestTextureUntilItsOwnArrivesOnTime) {
    // An ASSERT inside a lambda leaves only the lambda: a failed draw is recorded, but the test
    // goes on with the next frame.
    auto drawAtScale = [&](float scale) {
        ASSERT_EQ(DrawScaled(*solid_, {scale, scale}, {0.0f, 0.0f}, red), std::nullopt);
    };
    // Held by reference so that the counts read after each draw are the current ones.
    const SpriteTextures& sprites = renderer_->sprites();
    constexpr uint64_t promised = SpriteTextures::promiseFrames;
    // Seen for the first time: rasterised at once at the size it is drawn.
    drawAtScale(1.0f);
    EXPECT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites.rasterised(), 1u);
    // 101 to 103 pixels, a new size each frame, then held: drawn from the 100-pixel texture
    // while the worker makes the rounded 104-pixel one, asked for on the first new size and
    // taken into use exactly `promised` frames later, not before.
    for (uint64_t frame = 1; frame < promised; ++frame) {
        drawAtScale(frame < 3 ? 1.0f + 0.01f * static_cast<float>(frame) : 1.03f);
        EXPECT_EQ(sprites.size(), 1u) << frame;
    }
    // The box's edges are where they belong however the picture is scaled.
    EXPECT_TRUE(Close(Pixel(39, 160), Rgb(red)));
    EXPECT_TRUE(Close(Pixel(38, 160), Rgb(grey)));
    // The loop drew promised - 1 frames, so this is the first frame allowed to use the new
    // texture. One draw more or fewer above would break the counts here.
    drawAtScale(1.03f);
    EXPECT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites.rasterised(), 2u);
    // Held at 103 pixels: a texture of exactly that size, asked for on the next frame, once
    // the last one came.
    for (uint64_t frame = 1; frame < promised; ++frame) {
        drawAtScale(1.03f);
        EXPECT_EQ(sprites.rasterised(), 2u) << frame;
    }
    // The exact one frees the 100-pixel texture, undrawn since the rounded one came; the
    // rounded one, drawn up to the last frame, stays until it ages.
    drawAtScale(1.03f);
    // Three were made in all, for 100, 104 and 103 pixels, but only the last two are still held.
    // The first counter adds up over time, while size() shows what is kept now.
    EXPECT_EQ(sprites.rasterised(), 3u);
    EXPECT_EQ(sprites.size(), 2u);
    drawAtScale(1.03f);
    EXPECT_TRUE(Close(Pixel(39, 160), Rgb(red)));
    EXPECT_TRUE(Close(Pixel(38, 160), Rgb(grey)));
    renderer_->ClearCaches();
    EXPECT_EQ(sprites.size(), 0u);
}

// The pictures a frame shows for the first time are rasterised together before it is
// drawn, each once, at the size it is drawn, and drawn from those textures.
TEST_F(DrawListRendererTest, AFramesNewPicturesAreEachRasterisedOnceAtTheirSize) {
    // The three pictures differ in sprite, size and layer, and one shows only its left half, so
    // each needs a texture of its own: three in total.
    DrawList list;
    list.SetView(View());
    list.Add(DrawLayer::World, SpriteAt(*halves_, {0.0f, 0.0f}));
    DrawCommand corner = SpriteAt(*solid_, {20.0f, 300.0f}, red);
    corner.size = {20.0f, 20.0f};
    list.Add(DrawLayer::Ui, corner);
    DrawCommand part = SpriteAt(*veil_, {150.0f, 300.0f});
    part.size = {20.0f, 20.0f};
    part.uvMax = {0.5f, 1.0f};
    list.Add(DrawLayer::Ui, part);
    ASSERT_EQ(Draw(list), std::nullopt);
    const SpriteTextures& sprites = renderer_->sprites();
    EXPECT_EQ(sprites.rasterised(), 3u);
    EXPECT_EQ(sprites.size(), 3u);
    EXPECT_TRUE(Close(Pixel(60, 160), Rgb(red)));
    EXPECT_TRUE(Close(Pixel(120, 160), Rgb(blue)));
    // Drawn again at the same sizes: nothing more to rasterise.
    ASSERT_EQ(Draw(list), std::nullopt);
    EXPECT_EQ(sprites.rasterised(), 3u);
}

// A slow zoom that settles on each size long enough to be given a texture of exactly that
// size leaves no trail of them: only the textures drawn lately are kept.
TEST_F(DrawListRendererTest, APictureCreepingThroughSizesKeepsOnlyItsLatestTextures) {
    const SpriteTextures& sprites = renderer_->sprites();
    for (int step = 0; step <= 8; ++step) {
        float scale = 1.0f + 0.01f * static_cast<float>(step);
        // Long enough for both waits seen in the test above: one promise for the rounded texture,
        // a second for the exact one, and two frames to spare.
        for (uint64_t frame = 0; frame < 2 * SpriteTextures::promiseFrames + 2; ++frame) {
            ASSERT_EQ(DrawScaled(*solid_, {scale, scale}, {0.0f, 0.0f}, red), std::nullopt);
        }
        // Two is the most a settled size may leave behind: the exact texture and the rounded one
        // that came before it.
        EXPECT_LE(sprites.size(), 2u) << "at scale " << scale;
    }
    // The nine steps run from 100 to 108 pixels, one distinct size each, so at least nine textures
    // must have been made.
    EXPECT_GE(sprites.rasterised(), 9u) << "each size was drawn from its own texture";
}

// A fade draws the picture at a new alpha every frame, from copies made for those alphas
// and re-used on the way back.
TEST_F(DrawListRendererTest, AFadeBlendsEveryFrameAtItsOwnAlpha) {
    std::vector<float> alphas;
    // Gives 51 values from 1 down to 0 in steps of 0.02, both ends included.
    for (int step = 0; step <= 50; ++step) {
        alphas.push_back(1.0f - static_cast<float>(step) / 50.0f);
    }
    alphas.insert(alphas.end(), alphas.rbegin(), alphas.rend());
    for (float alpha : alphas) {
        SCOPED_TRACE(alpha);
        DrawList list;
        list.SetView(View({0.0f, 0.0f}, blue));
        list.Add(DrawLayer::World, SpriteAt(*veil_, {0.0f, 0.0f}, red.WithAlpha(alpha)));
        ASSERT_EQ(Draw(list), std::nullopt);
        // The picture's own alpha is 0.5, so a tint alpha of 0.6 covers 0.3: the pixel keeps 0.7
        // of the blue background and takes 0.3 of red.
        float cover = 0.5f * alpha;
        EXPECT_TRUE(Close(Pixel(90, 160), Rgb({cover, 0.0f, 1.0f - cover})))
            << std::hex << Pixel(90, 160);
        EXPECT_TRUE(Close(Pixel(90, 100), Rgb(blue)));
    }
}

// A picture that covers the whole play area with opaque pixels hides the background and
// everything drawn before it: those are left out, and the pixels are the same.
TEST_F(DrawListRendererTest, WhatAnOpaquePictureOverTheWholeAreaHidesIsNotDrawn) {
    using Call = DrawListRenderer::Call;
    struct Case {
        const char* name;
        std::function<DrawCommand(const DrawListRendererTest&)> cover;
        bool hides;
    };
    auto covering = [](const engine::Sprite& sprite, Color color) {
        DrawCommand command = SpriteAt(sprite, {0.0f, 0.0f}, color);
        // The 100-pixel picture becomes 200 x 350 pixels, which is more than the 180 x 320 play
        // area on every side. Order 5 puts it between the picture below, at order 0, and the one
        // above, at 6.
        command.scale = {2.0f, 3.5f};
        command.order = 5;
        return command;
    };
    const std::vector<Case> cases = {
        {"opaque picture", [&](const auto& t) { return covering(*t.solid_, red); }, true},
        {"opaque fill",
         [](const auto&) {
             return Rect({0.0f, 0.0f}, {2.0f, 3.5f}, red, 5);
         },
         true},
        {"faded picture", [&](const auto& t) { return covering(*t.solid_, red.WithAlpha(0.5f)); },
         false},
        {"see-through picture", [&](const auto& t) { return covering(*t.veil_, red); }, false},
        {"too small",
         [&](const auto& t) {
             DrawCommand command = covering(*t.solid_, red);
             // 150 pixels around x 90 reach from 15 to 165, which leaves a strip open at both
             // sides, so what lies below must still be drawn although the cover is opaque.
             command.scale = {1.5f, 3.5f};
             return command;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Call> calls;
        renderer_->RecordCalls(&calls);
        DrawList list;
        list.SetView(View());
        list.Add(DrawLayer::World, SpriteAt(*halves_, {0.0f, 0.0f}));
        list.Add(DrawLayer::World, c.cover(*this));
        // Covers x 40 to 140 and rows 60 to 160, so it stays clear of the sampled pixel (10, 10).
        // Being above the cover, it must be drawn in every case.
        DrawCommand above = SpriteAt(*halves_, {0.0f, 0.5f});
        above.order = 6;
        list.Add(DrawLayer::World, above);
        ASSERT_EQ(Draw(list), std::nullopt);
        uint32_t covered = Pixel(10, 10);
        // The frame once more: the same pixels, and (once the cover is known) the same calls.
        calls.clear();
        ASSERT_EQ(Draw(list), std::nullopt);
        EXPECT_EQ(Pixel(10, 10), covered);
        // Two calls are the cover and the picture above it. Four are the background, the picture
        // below, the cover and the picture above.
        size_t expected = c.hides ? 2u : 4u;
        EXPECT_EQ(calls.size(), expected);
        if (c.hides) {
            EXPECT_TRUE(Close(Pixel(10, 10), Rgb(red)));
            // With nothing drawn under it, the cover comes first, and being opaque it is drawn
            // without blending.
            EXPECT_FALSE(calls.front().blend);
        } else if (!calls.empty()) {
            EXPECT_EQ(calls.front().kind, Call::Kind::Fill);
        }
        // The vector ends with this round of the loop, so the renderer has to let go of its
        // address first.
        renderer_->RecordCalls(nullptr);
    }
}

// A scaled picture reaching past the canvas is copied from the part of it that shows, to
// the canvas only: its pixels stay where they were, mirrored ones too.
TEST_F(DrawListRendererTest, AScaledPictureReachingPastTheCanvasIsCopiedOnlyWhereItShows) {
    using Call = DrawListRenderer::Call;
    struct Case {
        const char* name;
        Vec2 position;
        Vec2 scale;
        // The halves' colours left and right of x = 40, where they meet; none: not drawn.
        std::optional<std::pair<Color, Color>> sides;
    };
    // Position -0.5 puts the centre at x 90 - 50 = 40. At scale 3 the picture spans x -110 to 190
    // and rows 10 to 310, past both sides but not the top and bottom; at 4 it spans rows -40 to
    // 360. At position -5 it ends at x -410 + 150 = -260, wholly off the canvas.
    const Case cases[] = {
        {"past both sides", {-0.5f, 0.0f}, {3.0f, 3.0f}, std::pair{red, blue}},
        {"mirrored", {-0.5f, 0.0f}, {-3.0f, 3.0f}, std::pair{blue, red}},
        {"past the top and bottom", {-0.5f, 0.0f}, {3.0f, 4.0f}, std::pair{red, blue}},
        {"off the canvas", {-5.0f, 0.0f}, {3.0f, 3.0f}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seen at its own size first, so that the larger one is drawn scaled from that
        // texture while its own is made.
        renderer_->ClearCaches();
        ASSERT_EQ(DrawScaled(*halves_, {1.0f, 1.0f}), std::nullopt);
        std::vector<Call> calls;
        renderer_->RecordCalls(&calls);
        ASSERT_EQ(DrawScaled(*halves_, c.scale, c.position), std::nullopt);
        // Recording stops before the calls are searched, so the vector no longer changes while
        // copy points into it.
        renderer_->RecordCalls(nullptr);
        const Call* copy = nullptr;
        for (const Call& call : calls) {
            copy = call.kind == Call::Kind::Copy ? &call : copy;
        }
        if (!c.sides) {
            EXPECT_EQ(copy, nullptr);
            EXPECT_TRUE(Close(Pixel(90, 160), Rgb(grey)));
            continue;
        }
        ASSERT_NE(copy, nullptr);
        // A width of 100 proves that the small texture was stretched, which is the path under
        // test; a texture made at the drawn size would be wider.
        EXPECT_EQ(copy->textureWidth, 100);
        EXPECT_GE(copy->to.x, 0);
        EXPECT_GE(copy->to.y, 0);
        EXPECT_LE(copy->to.x + copy->to.w, 180);
        EXPECT_LE(copy->to.y + copy->to.h, 320);
        for (int y : {20, 160, 300}) {
            // The colours meet at x 40. Stretching a texture threefold smears that seam, so the
            // nearest probes keep 3 pixels away from it, while 0 and 179 are the canvas edges.
            EXPECT_TRUE(Close(Pixel(0, y), Rgb(c.sides->first))) << y;
            EXPECT_TRUE(Close(Pixel(37, y), Rgb(c.sides->first))) << y;
            EXPECT_TRUE(Close(Pixel(43, y), Rgb(c.sides->second))) << y;
            EXPECT_TRUE(Close(Pixel(179, y), Rgb(c.sides->second))) << y;
        }
    }
}

// Between two powers of two there are eight steps: from 64 to 128 they are 8 pixels apart, so 100
// becomes 104, while 104 is a step already and stays. From 32 to 64 they are 4 apart, so 33
// becomes 36. Smaller sizes still move in fours, 5 to 8 and 1 to 4, zero gives 1, and 9000 is held
// at 4096.
TEST(SpriteTexturesTest, DrawnSizesRoundUpToEightStepsAnOctave) {
    struct Case {
        float drawn;
        int rasterised;
    };
    const std::vector<Case> cases = {
        {0.0f, 1},     {1.0f, 4},     {5.0f, 8},     {32.0f, 32},     {33.0f, 36},
        {100.0f, 104}, {104.0f, 104}, {500.0f, 512}, {1000.5f, 1024}, {9000.0f, 4096},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpriteTextures::RoundSize(c.drawn), c.rasterised) << c.drawn;
    }
}

}  // namespace
