/*
 * Tests the disk cache of rasterised pictures, first alone through Store, Load and EntryPath, then
 * behind a renderer. The renderer tests open a fresh cache and canvas on the same folder for each
 * drawing, which stands for a new start of the program, and use the count of pictures taken from
 * disk to tell a hit from a fresh rasterising. Damage is done by rewriting an entry's bytes
 * between two uses.
 */
#include "platform/sdl/RasterCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/DrawCommand.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;
using engine::DrawLayer;
using engine::DrawList;

// Warnings written to a log, for the cache's one line about an unwritable folder.
struct Warnings {
    explicit Warnings(engine::Log& log) {
        // The callback keeps this object's address, so the object must not be copied or moved
        // while it is subscribed.
        subscription =
            log.OnMessage().Subscribe([this](engine::LogLevel level, std::string_view m) {
                if (level == engine::LogLevel::Warning) {
                    // Copied into a string, since the view need not outlive the callback.
                    lines.emplace_back(m);
                }
            });
    }
    std::vector<std::string> lines;
    // Declared after the lines, so it is destroyed before them.
    engine::Subscription subscription;
};

RasterCache::Pixels Filled(int width, int height, uint32_t argb) {
    RasterCache::Pixels pixels(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    // No rectangle means the whole surface. The colour can be passed as it is, because the surface
    // has the same ARGB layout.
    SDL_FillRect(pixels.get(), nullptr, argb);
    return pixels;
}

uint32_t PixelOf(const SDL_Surface& surface, int x, int y) {
    // The pitch is in bytes and a pixel takes 4, so y * pitch / 4 is the index of the row's first
    // pixel.
    return static_cast<const uint32_t*>(surface.pixels)[y * surface.pitch / 4 + x];
}

void Rewrite(const std::filesystem::path& file, const std::function<void(std::string&)>& change) {
    std::string bytes;
    {
        // The inner block closes the file before it is opened again for writing.
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    change(bytes);
    // The temporary stream is closed at the end of the statement, so the new bytes are in the file
    // before the caller goes on.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class RasterCacheTest : public RenderFixture {
protected:
    // No test here makes these two nested folders; that is left to RasterCache::Open.
    std::filesystem::path Folder() const { return temp_.Path() / "cache" / "pictures"; }

    // The solid picture, red, over a grey background, through a renderer on `cache`.
    std::optional<std::string> DrawSolid(std::unique_ptr<RasterCache> cache) {
        // A new canvas each time, with its own renderer, so a picture drawn by an earlier call can
        // only come back through the cache folder.
        OpenCanvas(width, height, std::move(cache));
        DrawList list;
        list.SetView(View());
        DrawCommand sprite;
        sprite.kind = DrawKind::Sprite;
        sprite.sprite = &*solid_;
        sprite.size = solid_->Size();
        sprite.pivot = solid_->Pivot();
        sprite.color = {1.0f, 0.0f, 0.0f, 1.0f};
        list.Add(DrawLayer::World, sprite);
        return Draw(list);
    }

    engine::Log log;
};

TEST_F(RasterCacheTest, KeptPixelsComeBackAsTheyWere) {
    std::unique_ptr<RasterCache> cache = RasterCache::Open(Folder(), log);
    ASSERT_TRUE(cache->enabled());
    RasterCache::Pixels pixels = Filled(7, 5, 0xFF336699u);
    // One half-transparent pixel in the top row, at x 3, shows that alpha is kept and that pixels
    // stay in their places.
    static_cast<uint32_t*>(pixels->pixels)[3] = 0x80FF0000u;
    cache->Store(42, *pixels);
    RasterCache::Pixels back = cache->Load(42, 7, 5);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    EXPECT_EQ(PixelOf(*back, 3, 0), 0x80FF0000u);
    EXPECT_EQ(PixelOf(*back, 6, 4), 0xFF336699u);
    // Another content or another size is another entry.
    EXPECT_FALSE(cache->Load(43, 7, 5));
    // 5 by 7 has as many pixels as 7 by 5, so the amount of data alone could not tell the two
    // apart.
    EXPECT_FALSE(cache->Load(42, 5, 7));
}

TEST_F(RasterCacheTest, ADamagedOrStaleEntryIsRemovedAndNotShown) {
    struct Case {
        const char* damage;
        std::function<void(std::string&)> change;
    };
    // The header is 40 bytes long and the pixels follow it. Bytes 8, 12 and 16 fall in its fields
    // for layout, rasteriser and picture, while the change 5 bytes from the end falls among the
    // pixels. Each case is one kind of damage that Load has to notice.
    const Case cases[] = {
        {"a pixel changed", [](std::string& b) { b[b.size() - 5] ^= 0x40; }},
        {"cut short", [](std::string& b) { b.resize(b.size() - 9); }},
        {"bytes added", [](std::string& b) { b += "xyz"; }},
        {"another layout", [](std::string& b) { b[8] = 99; }},
        {"another rasteriser", [](std::string& b) { b[12] ^= 1; }},
        {"another picture's", [](std::string& b) { b[16] ^= 1; }},
        {"only a header", [](std::string& b) { b.resize(40); }},
        {"empty", [](std::string& b) { b.clear(); }},
    };
    std::unique_ptr<RasterCache> cache = RasterCache::Open(Folder(), log);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        // Stored again in every round, because the Load of the round before removed the entry.
        cache->Store(7, *Filled(4, 4, 0xFF00FF00u));
        std::filesystem::path entry = cache->EntryPath(7, 4, 4);
        ASSERT_TRUE(std::filesystem::exists(entry));
        Rewrite(entry, c.change);
        EXPECT_FALSE(cache->Load(7, 4, 4));
        EXPECT_FALSE(std::filesystem::exists(entry));
    }
}

TEST_F(RasterCacheTest, ARendererDrawsFromTheCacheAndRebuildsADamagedEntry) {
    ASSERT_EQ(DrawSolid(RasterCache::Open(Folder(), log)), std::nullopt);
    uint32_t drawn = Pixel(90, 160);
    // The folder held nothing yet, so the picture was rasterised and then stored.
    EXPECT_EQ(renderer_->sprites().fromDiskCache(), 0u);
    std::vector<std::filesystem::path> entries;
    for (const auto& file : std::filesystem::directory_iterator(Folder())) {
        entries.push_back(file.path());
    }
    // Exactly one entry, so entries[0] below is the solid picture's.
    ASSERT_EQ(entries.size(), 1u);

    // The next start takes the picture from the disk, the same pixels.
    ASSERT_EQ(DrawSolid(RasterCache::Open(Folder(), log)), std::nullopt);
    EXPECT_EQ(renderer_->sprites().fromDiskCache(), 1u);
    EXPECT_EQ(Pixel(90, 160), drawn);

    // Every pixel turned black, with the header left as it was: rasterised again, drawn
    // right, and kept afresh.
    Rewrite(entries[0], [](std::string& bytes) {
        // Starts behind the 40-byte header and writes opaque black, in the byte order blue, green,
        // red, alpha. The length 4 is given because the literal holds zero bytes, at which a plain
        // string would end.
        for (size_t i = 40; i < bytes.size(); i += 4) {
            bytes.replace(i, 4, std::string("\0\0\0\xFF", 4));
        }
    });
    ASSERT_EQ(DrawSolid(RasterCache::Open(Folder(), log)), std::nullopt);
    // A count of 0 with the right colour shows the entry was refused and the picture made anew;
    // the next start, with a count of 1, shows the replacement is good.
    EXPECT_EQ(renderer_->sprites().fromDiskCache(), 0u);
    EXPECT_EQ(Pixel(90, 160), drawn);
    ASSERT_EQ(DrawSolid(RasterCache::Open(Folder(), log)), std::nullopt);
    EXPECT_EQ(renderer_->sprites().fromDiskCache(), 1u);
    EXPECT_EQ(Pixel(90, 160), drawn);
}

TEST_F(RasterCacheTest, AFolderThatCannotBeWrittenIsOneWarningAndDrawingGoesOn) {
    // A file where the folder should be: nothing can be made inside it.
    std::filesystem::path blocked = temp_.Path() / "blocked";
    std::ofstream(blocked) << "not a folder";
    Warnings warnings(log);
    std::unique_ptr<RasterCache> cache = RasterCache::Open(blocked / "pictures", log);
    EXPECT_FALSE(cache->enabled());
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find((blocked / "pictures").string()), std::string::npos);
    // The cache is handed over here, so the test must not use it afterwards. A disabled cache
    // still has to let the renderer draw.
    ASSERT_EQ(DrawSolid(std::move(cache)), std::nullopt);
    EXPECT_TRUE(Close(Pixel(90, 160), Rgb({1.0f, 0.0f, 0.0f, 1.0f})));
    // Still one line after drawing: the failure is told when the cache is opened and not again for
    // each picture.
    EXPECT_EQ(warnings.lines.size(), 1u);
}

TEST_F(RasterCacheTest, EntryNamesStayInsideTheFolder) {
    std::unique_ptr<RasterCache> cache = RasterCache::Open(Folder(), log);
    // The smallest and largest content values, with a negative side among the sizes, try the
    // extremes of what goes into a name.
    for (uint64_t content : {0ull, 1ull, ~0ull}) {
        for (int side : {1, 4096, -3}) {
            std::filesystem::path entry = cache->EntryPath(content, side, side);
            EXPECT_EQ(entry.parent_path(), Folder());
            EXPECT_EQ(entry.filename().string().find('/'), std::string::npos);
            EXPECT_EQ(entry.filename().string().find(".."), std::string::npos);
        }
    }
    // Sizes no picture is rasterised at are neither kept nor looked for.
    EXPECT_FALSE(cache->Load(1, 5000, 5));
    EXPECT_FALSE(cache->Load(1, 0, 5));
}

}  // namespace
