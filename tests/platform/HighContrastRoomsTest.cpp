/*
 * Reads the room and guest templates as plain text, then draws each room's picture three times:
 * bare, with bubbles on a grid of spots, and with bubbles and numbers. The first two canvases are
 * copied out, because the next Draw paints over them; the third is read straight from the canvas.
 * At each spot the bare copy gives the room's luminance, the bubble copy the fill and the outline,
 * and the live canvas the number. Those luminances are then compared as contrast ratios.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Result.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawLayer;
using engine::DrawList;
using engine::Vec2;

// The high-contrast look of the guests' bubbles over every room the game has, drawn by the
// real renderer: at spots all over each room's picture, the floor number against its bubble
// and the bubble against the room around it must reach a contrast ratio of 4.5:1.
class HighContrastRoomsTest : public RenderFixture {
protected:
    // 540 x 960 pixels, 100 a world unit, the room's centre in the middle.
    static constexpr int canvasWidth = 540;
    static constexpr int canvasHeight = 960;
    static constexpr float pixelsPerUnit = 100.0f;

    void SetUp() override {
        RenderFixture::SetUp();
        OpenCanvas(canvasWidth, canvasHeight);
    }

    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The first number after `"key":` in a record's text.
    static float Number(const std::string& text, const std::string& key) {
        // The key goes into the pattern as it is, so it must hold no regex special characters. The
        // first match in the whole text wins, whichever record it stands in.
        std::smatch found;
        std::regex pattern("\"" + key + "\":\\s*([-0-9.]+)");
        // A missing key is reported here without stopping the test, since ASSERT cannot be used in
        // a function that returns a value; 0 is returned instead.
        EXPECT_TRUE(std::regex_search(text, found, pattern)) << key;
        return found.empty() ? 0.0f : std::stof(found[1].str());
    }

    // Relative luminance of a 0xRRGGBBAA pixel.
    static double Luminance(uint32_t pixel) {
        // Undoes the sRGB curve for one channel: red at shift 24, green at 16, blue at 8. Alpha is
        // left out. A grey of 0x80 is 0.502 and comes out near 0.216.
        auto linear = [pixel](int shift) {
            double c = static_cast<double>((pixel >> shift) & 0xFF) / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(24) + 0.7152 * linear(16) + 0.0722 * linear(8);
    }
    static double Contrast(double a, double b) {
        // The order of the arguments does not matter. Equal luminances give 1, and black against
        // white gives 1.05 / 0.05 = 21.
        return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    }

    // The pixel of a world point (row counted from the top).
    static int Column(float x) {
        // World x 0 is column 270, and x 1 is column 370.
        return static_cast<int>(std::lround(canvasWidth / 2 + x * pixelsPerUnit));
    }
    static int Row(float y) {
        // World y goes up while rows go down, hence the minus: y 1 is row 380, above the middle
        // row 480.
        return static_cast<int>(std::lround(canvasHeight / 2 - y * pixelsPerUnit));
    }

    void DrawRoom(DrawList& list, const engine::Sprite& room, float scale) {
        // The second value is half the view's height in world units: 960 / (2 * 100) = 4.8. It has
        // to agree with Column and Row, or the samples would miss the bubbles.
        list.SetView({{0.0f, 0.0f}, canvasHeight / (2.0f * pixelsPerUnit), Color::Black()});
        DrawCommand picture;
        picture.kind = engine::DrawKind::Sprite;
        // Only a pointer is kept, so the sprite must live until the list has been drawn.
        picture.sprite = &room;
        picture.size = room.Size();
        picture.pivot = {0.5f, 0.5f};
        picture.scale = {scale, scale};
        picture.color = Color::White();
        list.Add(DrawLayer::World, picture);
    }
    void DrawBubble(DrawList& list, const engine::Sprite& bubble, Vec2 at) {
        DrawCommand picture;
        picture.kind = engine::DrawKind::Sprite;
        // The room keeps the default order, the bubble takes 1 and the number 2, so that they
        // stack within the one layer.
        picture.order = 1;
        picture.sprite = &bubble;
        picture.position = at;
        picture.size = bubble.Size();
        picture.pivot = bubble.Pivot();
        picture.color = Color::White();
        list.Add(DrawLayer::World, picture);
    }
    void DrawNumber(DrawList& list, Vec2 at, float size, Color color) {
        DrawCommand number;
        number.kind = engine::DrawKind::Text;
        number.order = 2;
        number.position = at;
        number.fontSize = size;
        number.color = color;
        list.AddText(DrawLayer::World, number, "5");
    }
    std::vector<uint32_t> Pixels() const {
        std::vector<uint32_t> pixels;
        pixels.reserve(static_cast<size_t>(canvasWidth * canvasHeight));
        // Row by row from the top, which is the layout At relies on for its index.
        for (int y = 0; y < canvasHeight; ++y) {
            for (int x = 0; x < canvasWidth; ++x) {
                pixels.push_back(Pixel(x, y));
            }
        }
        return pixels;
    }
    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) {
        return pixels[static_cast<size_t>(y * canvasWidth + x)];
    }
};

TEST_F(HighContrastRoomsTest, NumbersStandOutOnTheirBubblesAndBubblesOnEveryRoom) {
    const std::string assets = BELLHOP_ASSETS_DIR;
    engine::Resources resources(assets);
    std::string rooms = Read(assets + "/templates/Rooms.json");
    std::string guests = Read(assets + "/templates/Guests.json");
    const float roomScale = Number(rooms, "artScale");
    const float numberSize = Number(guests, "numberSize");
    std::smatch bubblePath;
    ASSERT_TRUE(std::regex_search(guests, bubblePath,
                                  std::regex("\"highContrastBubble\":\\s*\"([^\"]+)\"")));
    engine::Result<const engine::Sprite*> bubble = resources.LoadSprite(bubblePath[1].str());
    ASSERT_TRUE(bubble) << bubble.Error();
    // The number's colour with high contrast: black.
    ASSERT_NE(guests.find("\"highContrastNumberColor\": \"black\""), std::string::npos);
    // The colour is fixed in the test, so the check above ties it to the template: another colour
    // there stops the test instead of letting it measure the wrong one.
    const Color numberColor = Color::Black();

    std::regex roomPicture("\"picture\":\\s*\"([^\"]+)\"");
    int roomsSeen = 0;
    // Walks over each "picture" entry of the rooms' text. The iterator refers to both the text and
    // the pattern, so neither may change or go away during the loop.
    for (auto it = std::sregex_iterator(rooms.begin(), rooms.end(), roomPicture);
         it != std::sregex_iterator(); ++it) {
        std::string path = (*it)[1].str();
        SCOPED_TRACE(path);
        engine::Result<const engine::Sprite*> room = resources.LoadSprite(path);
        ASSERT_TRUE(room) << room.Error();
        ++roomsSeen;
        Vec2 half = room.Value()->Size() * (roomScale * 0.5f);

        // Bubbles 0.6 units apart over the whole picture, clear of its edges.
        std::vector<Vec2> spots;
        // With a half width of 2.7, x runs from -2.35 to 1.85 in 8 columns; the next, 2.45, would
        // pass the limit of 2.35.
        for (float y = -half.y + 0.35f; y <= half.y - 0.3f; y += 0.6f) {
            for (float x = -half.x + 0.35f; x <= half.x - 0.35f; x += 0.6f) {
                spots.push_back({x, y});
            }
        }
        // Without spots the loops below would check nothing and the room would pass.
        ASSERT_FALSE(spots.empty());

        DrawList bare;
        DrawRoom(bare, *room.Value(), roomScale);
        ASSERT_EQ(Draw(bare), std::nullopt);
        std::vector<uint32_t> roomPixels = Pixels();
        DrawList bubbles;
        DrawRoom(bubbles, *room.Value(), roomScale);
        for (Vec2 spot : spots) {
            DrawBubble(bubbles, *bubble.Value(), spot);
        }
        ASSERT_EQ(Draw(bubbles), std::nullopt);
        std::vector<uint32_t> bubblePixels = Pixels();
        DrawList numbers;
        DrawRoom(numbers, *room.Value(), roomScale);
        for (Vec2 spot : spots) {
            DrawBubble(numbers, *bubble.Value(), spot);
            DrawNumber(numbers, spot, numberSize, numberColor);
        }
        ASSERT_EQ(Draw(numbers), std::nullopt);

        // Half the bubble's width in pixels: a bubble 0.6 units wide gives 30.
        const int radius = static_cast<int>(bubble.Value()->Size().x * pixelsPerUnit * 0.5f);
        for (Vec2 spot : spots) {
            int cx = Column(spot.x);
            int cy = Row(spot.y);
            // Taken from the picture without numbers, since the number covers the middle of the
            // bubble in the last one.
            double fill = Luminance(At(bubblePixels, cx, cy));
            // The text's core: the pixel near the middle furthest from the fill.
            double number = fill;
            for (int dy = -10; dy <= 10; ++dy) {
                for (int dx = -8; dx <= 8; ++dx) {
                    // The glyph's soft edges blend with the fill, so the strongest contrast in
                    // this 17 by 21 pixel window stands for the solid stroke. If no number was
                    // drawn, the ratio stays at 1 and the check below fails.
                    double here = Luminance(Pixel(cx + dx, cy + dy));
                    number = Contrast(here, fill) > Contrast(number, fill) ? here : number;
                }
            }
            // The outline, half way through its stroke, left and right of the middle.
            double outline = Luminance(At(bubblePixels, cx - radius + 3, cy));
            // The room just outside the bubble, all round it.
            double room = 0.0;
            int samples = 0;
            for (int k = 0; k < 16; ++k) {
                double angle = k * 3.14159265 / 8.0;
                // Sixteen points, 22.5 degrees apart, 6 pixels outside the bubble's edge. They are
                // read from the bare room, so neighbouring bubbles cannot get into the average.
                int x = cx + static_cast<int>(std::lround(std::cos(angle) * (radius + 6)));
                int y = cy + static_cast<int>(std::lround(std::sin(angle) * (radius + 6)));
                room += Luminance(At(roomPixels, x, y));
                ++samples;
            }
            room /= samples;
            EXPECT_GE(Contrast(number, fill), 4.5) << "number at " << spot.x << ", " << spot.y;
            // One of the two is enough. Around a room luminance of 0.5 a white fill reaches only
            // 1.05 / 0.55 = 1.9, but a black outline reaches 0.55 / 0.05 = 11.
            EXPECT_GE(std::max(Contrast(outline, room), Contrast(fill, room)), 4.5)
                << "bubble at " << spot.x << ", " << spot.y << ": outline " << outline << ", fill "
                << fill << ", room " << room;
        }
    }
    // Guards the loop itself: if the pattern matched no picture, nothing above would have run.
    EXPECT_GE(roomsSeen, 14) << "every room of the game";
}

}  // namespace
