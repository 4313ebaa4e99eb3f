#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Result.h"

struct SDL_Renderer;
struct SDL_Surface;

// Pixels in memory with SDL's software renderer drawing into them: screenshots, pixel
// tests and benchmarks. Needs no display and no video driver.
class SoftwareCanvas {
    struct Opened {};

public:
    static engine::Result<std::unique_ptr<SoftwareCanvas>> Open(int width, int height);
    SoftwareCanvas(Opened, SDL_Surface* surface, SDL_Renderer* renderer);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    SDL_Renderer& renderer() const { return *renderer_; }
    int width() const;
    int height() const;
    // The pixel at column x, row y (from the top) as 0xRRGGBBAA.
    uint32_t Pixel(int x, int y) const;
    // Writes the pixels as a PNG file; one line naming the file when it cannot.
    std::optional<std::string> SavePng(const std::filesystem::path& file) const;

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};
