/*
 * Loads an image through SDL_image into one packed pixel layout and counts pixels in it for tests.
 * Load converts whatever the file holds to RGBA8888, which lets the helpers pick channels by fixed
 * shifts. The counting methods share one walk over an area clipped to the picture, and differ only
 * in what they ask of each pixel.
 */
#include "PngPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

int Channel(uint32_t pixel, int shift) {
    // Signed, so that the difference of two channels in Within can go below zero before its
    // absolute value is taken.
    return static_cast<int>((pixel >> shift) & 0xFF);
}

bool Within(uint32_t a, uint32_t b, int tolerance) {
    // Alpha, at shift 0, is not compared. A difference equal to the tolerance still counts as
    // within it.
    for (int shift : {24, 16, 8}) {
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) {
            return false;
        }
    }
    return true;
}

bool Light(uint32_t pixel, int level) {
    return Channel(pixel, 24) >= level && Channel(pixel, 16) >= level && Channel(pixel, 8) >= level;
}

template <typename F>
void ForEachIn(const engine::Rect& area, int width, int height, F f) {
    // Edges are cut to whole pixels and the far ones are left out: 10.7 to 20.2 covers 10 to 19.
    // An area wholly outside the picture makes no calls.
    int x0 = std::max(0, static_cast<int>(area.xMin()));
    int y0 = std::max(0, static_cast<int>(area.yMin()));
    int x1 = std::min(width, static_cast<int>(area.xMax()));
    int y1 = std::min(height, static_cast<int>(area.yMax()));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            f(x, y);
        }
    }
}

}  // namespace

std::optional<PngPicture> PngPicture::Load(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) {
        return std::nullopt;
    }
    // The conversion makes a new surface, so the loaded one is freed right after it, whether or
    // not it worked.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (surface == nullptr) {
        return std::nullopt;
    }
    PngPicture picture;
    picture.width_ = surface->w;
    picture.height_ = surface->h;
    picture.pixels_.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) {
        // SDL may pad its rows, so each starts pitch bytes after the last; they are copied one at
        // a time into storage without gaps.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                              static_cast<ptrdiff_t>(y) * surface->pitch);
        std::copy(row, row + surface->w,
                  picture.pixels_.begin() + static_cast<ptrdiff_t>(y) * surface->w);
    }
    SDL_FreeSurface(surface);
    return picture;
}

int PngPicture::CountLight(const engine::Rect& area, int level) const {
    int count = 0;
    ForEachIn(area, width_, height_, [&](int x, int y) { count += Light(Pixel(x, y), level); });
    return count;
}

int PngPicture::CountNewlyLight(const PngPicture& other, const engine::Rect& area,
                                int level) const {
    int count = 0;
    // Limited to the size both pictures share, because Pixel does not check its bounds.
    ForEachIn(area, std::min(width_, other.width_), std::min(height_, other.height_),
              [&](int x, int y) {
                  count += Light(Pixel(x, y), level) && !Light(other.Pixel(x, y), level);
              });
    return count;
}

int PngPicture::CountChanged(const PngPicture& other, const engine::Rect& area,
                             int tolerance) const {
    int count = 0;
    ForEachIn(
        area, std::min(width_, other.width_), std::min(height_, other.height_),
        [&](int x, int y) { count += Within(Pixel(x, y), other.Pixel(x, y), tolerance) ? 0 : 1; });
    return count;
}

size_t PngPicture::SampledColours() const {
    std::set<uint32_t> colours;
    for (int y = 0; y < height_; y += 7) {
        for (int x = 0; x < width_; x += 7) {
            colours.insert(Pixel(x, y));
        }
    }
    return colours.size();
}
