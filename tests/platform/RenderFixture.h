#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/TempFolder.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SoftwareCanvas.h"

// Draw lists drawn by the real renderer into pixels in memory. The canvas is 180 x 320
// pixels unless a test asks for another size; a view of orthographic size 1.6 shows 100
// pixels a world unit, so a 100 x 100 SVG (one unit) covers 100 x 100 pixels.
//
// Pictures: "solid" is a white square, "halves" red on its left half and blue on its right,
// "veil" a half transparent white square.
class RenderFixture : public ::testing::Test {
public:
    // Read by the cases' builders.
    std::optional<engine::Sprite> solid_;
    std::optional<engine::Sprite> halves_;
    std::optional<engine::Sprite> veil_;

protected:
    static constexpr int width = 180;
    static constexpr int height = 320;

    void SetUp() override;
    void TearDown() override;

    // A new canvas of this size (dropping the last), its renderer keeping pictures in
    // `cache` when given one.
    void OpenCanvas(int w, int h, std::unique_ptr<RasterCache> cache = nullptr);
    // Draws `list` (sorted first, as the engine does) letterboxed into the whole canvas;
    // the interface layer is in pixels of a screen of the play area's size.
    std::optional<std::string> Draw(engine::DrawList& list);

    // The pixel as 0xRRGGBBAA; row y counted from the top.
    uint32_t Pixel(int x, int y) const { return canvas_->Pixel(x, y); }
    // The box around pixels that differ from `background` by more than a little, or none.
    std::optional<engine::Rect> LitBounds(uint32_t background) const;
    SoftwareCanvas& canvas() { return *canvas_; }

    static engine::DrawList::View View(engine::Vec2 center = {0.0f, 0.0f},
                                       engine::Color background = {0.2f, 0.2f, 0.2f, 1.0f});
    // The colour as the canvas stores it, 0xRRGGBBFF.
    static uint32_t Rgb(engine::Color color);
    // Whether two pixels match within `tolerance` on every colour channel.
    static bool Close(uint32_t a, uint32_t b, int tolerance = 3);

    engine::test::TempFolder temp_;
    std::filesystem::path font_;
    std::unique_ptr<SdlContext> sdl_;
    std::unique_ptr<SoftwareCanvas> canvas_;
    std::unique_ptr<DrawListRenderer> renderer_;
};
