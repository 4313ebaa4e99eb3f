#include "platform/sdl/Letterbox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vec2;

TEST(LetterboxTest, ThePlayAreaIsTheLargestCentredPortraitAreaThatFits) {
    struct Case {
        int w;
        int h;
        int x;
        int y;
        int width;
        int height;
    };
    const std::vector<Case> cases = {
        {540, 960, 0, 0, 540, 960},       // the default window: no bars
        {1080, 1920, 0, 0, 1080, 1920},   // a high-DPI drawable of it
        {1920, 1080, 656, 0, 608, 1080},  // a landscape monitor: bars left and right
        {540, 1200, 0, 120, 540, 960},    // a tall phone: bars above and below
        {541, 960, 0, 0, 540, 960},       // one pixel too wide: the odd one is left over
        {100, 100, 22, 0, 56, 100},       // square
        {0, 0, 0, 0, 1, 1},               // minimised
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Letterbox box = Letterbox::Fit(c.w, c.h);
        EXPECT_EQ(box.x(), c.x);
        EXPECT_EQ(box.y(), c.y);
        EXPECT_EQ(box.width(), c.width);
        EXPECT_EQ(box.height(), c.height);
    }
}

TEST(LetterboxTest, WindowPixelsMapToScreenPointsThroughTheLetterbox) {
    struct Case {
        int w;
        int h;
        Vec2 output;
        Vec2 screen;
    };
    const std::vector<Case> cases = {
        // The top-left corner of a bar-less window is the screen's top-left: y up.
        {540, 960, {0.0f, 0.0f}, {0.0f, 960.0f}},
        {540, 960, {540.0f, 960.0f}, {540.0f, 0.0f}},
        {540, 960, {100.0f, 900.0f}, {100.0f, 60.0f}},
        // Landscape: the play area starts 656 pixels in.
        {1920, 1080, {656.0f, 1080.0f}, {0.0f, 0.0f}},
        {1920, 1080, {960.0f, 540.0f}, {304.0f, 540.0f}},
        // In a bar: outside the screen, where nothing can be hit.
        {1920, 1080, {100.0f, 540.0f}, {-556.0f, 540.0f}},
        // Tall: the play area starts 120 pixels down.
        {540, 1200, {270.0f, 120.0f}, {270.0f, 960.0f}},
        {540, 1200, {270.0f, 1150.0f}, {270.0f, -70.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " +
                     std::to_string(c.output.x) + "," + std::to_string(c.output.y));
        Letterbox box = Letterbox::Fit(c.w, c.h);
        EXPECT_EQ(box.ToScreen(c.output), c.screen);
        EXPECT_EQ(box.ToOutput(c.screen), c.output);
    }
}

}  // namespace
