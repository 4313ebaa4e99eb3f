/*
 * Builds the software drawing stack that picture tests run on: three SVG sprites, a font, an SDL
 * context, then a canvas and the renderer that draws into it. Draw sorts a list and letterboxes it
 * onto the canvas, after which the pixels can be read back. The renderer is made from the canvas's
 * own SDL renderer, so it is released before the canvas, and the SDL context goes last. OpenCanvas
 * can be called again after SetUp to change the size or pass a cache.
 */
#include "RenderFixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/sdl/FontLocator.h"
#include "platform/sdl/Letterbox.h"

namespace {

engine::Sprite WriteSprite(const std::filesystem::path& folder, const char* name, const char* svg) {
    std::filesystem::path file = folder / (std::string(name) + ".svg");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // sprite is given its path.
    std::ofstream(file) << svg;
    return engine::Sprite::FromSvg(std::string("Test/") + name, file.string(), svg).Value();
}

// Gives a signed int so that Close can subtract two channels without unsigned wraparound.
int Channel(uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFF);
}

}  // namespace

void RenderFixture::SetUp() {
    solid_ = WriteSprite(temp_.Path(), "solid",
                         R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                         R"(<rect width="100" height="100" fill="#FFFFFF"/></svg>)");
    halves_ = WriteSprite(temp_.Path(), "halves",
                          R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                          R"(<rect width="50" height="100" fill="#FF0000"/>)"
                          R"(<rect x="50" width="50" height="100" fill="#0000FF"/></svg>)");
    veil_ = WriteSprite(temp_.Path(), "veil",
                        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                        R"(<rect width="100" height="100" fill="#FFFFFF" fill-opacity="0.5"/>)"
                        R"(</svg>)");
    engine::Result<std::filesystem::path> font = FontLocator::Find();
    ASSERT_TRUE(font) << font.Error();
    font_ = font.Value();
    engine::Result<std::unique_ptr<SdlContext>> sdl = SdlContext::Open(0);
    ASSERT_TRUE(sdl) << sdl.Error();
    sdl_ = std::move(sdl).Value();
    OpenCanvas(width, height);
}

// Also runs after a SetUp that stopped at a failed assertion, when some of these pointers are
// still null.
void RenderFixture::TearDown() {
    renderer_.reset();
    canvas_.reset();
    sdl_.reset();
}

void RenderFixture::OpenCanvas(int w, int h, std::unique_ptr<RasterCache> cache) {
    renderer_.reset();
    canvas_.reset();
    engine::Result<std::unique_ptr<SoftwareCanvas>> canvas = SoftwareCanvas::Open(w, h);
    ASSERT_TRUE(canvas) << canvas.Error();
    canvas_ = std::move(canvas).Value();
    engine::Result<std::unique_ptr<DrawListRenderer>> renderer =
        DrawListRenderer::Open(canvas_->renderer(), font_, std::move(cache));
    ASSERT_TRUE(renderer) << renderer.Error();
    renderer_ = std::move(renderer).Value();
}

std::optional<std::string> RenderFixture::Draw(engine::DrawList& list) {
    list.Sort();
    Letterbox box = Letterbox::Fit(canvas_->width(), canvas_->height());
    return renderer_->Draw(list, box,
                           {static_cast<float>(box.width()), static_cast<float>(box.height())});
}

std::optional<engine::Rect> RenderFixture::LitBounds(uint32_t background) const {
    int x0 = canvas_->width();
    int y0 = canvas_->height();
    int x1 = -1;
    int y1 = -1;
    for (int y = 0; y < canvas_->height(); ++y) {
        for (int x = 0; x < canvas_->width(); ++x) {
            // The wide tolerance of 40 leaves out faint edge pixels that are nearly the
            // background.
            if (!Close(Pixel(x, y), background, 40)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    // x1 keeps its start value of -1 only when no pixel differed.
    if (x1 < 0) {
        return std::nullopt;
    }
    // Both corners are inclusive, hence the + 1: a single lit pixel has x0 == x1 and a width of 1.
    return engine::Rect(static_cast<float>(x0), static_cast<float>(y0),
                        static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1));
}

engine::DrawList::View RenderFixture::View(engine::Vec2 center, engine::Color background) {
    return {center, 1.6f, background};
}

uint32_t RenderFixture::Rgb(engine::Color color) {
    auto channel = [](float v) {
        // Clamping keeps a channel from spilling into its neighbour's bits; adding 0.5 rounds, so
        // 0.5 gives 128 and 0.2 gives 51.
        return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return (channel(color.r) << 24) | (channel(color.g) << 16) | (channel(color.b) << 8) | 0xFF;
}

bool RenderFixture::Close(uint32_t a, uint32_t b, int tolerance) {
    // Alpha, in the low byte, is not compared.
    for (int shift : {24, 16, 8}) {
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) {
            return false;
        }
    }
    return true;
}
