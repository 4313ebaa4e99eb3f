#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/math/Rect.h"

// A PNG file's pixels, read back for checks of what a screenshot shows. Rows count from
// the top; pixels are 0xRRGGBBAA.
class PngPicture {
public:
    static std::optional<PngPicture> Load(const std::filesystem::path& file);

    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }

    // Pixels of `area` whose every colour channel is at least `level` (white-ish).
    int CountLight(const engine::Rect& area, int level) const;
    // Pixels of `area` that are light here and not in `other`.
    int CountNewlyLight(const PngPicture& other, const engine::Rect& area, int level) const;
    // Pixels of `area` that differ from the same pixel of `other` by more than `tolerance`
    // on some channel.
    int CountChanged(const PngPicture& other, const engine::Rect& area, int tolerance) const;
    // Different colours in a sample of every 7th pixel each way.
    size_t SampledColours() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};
