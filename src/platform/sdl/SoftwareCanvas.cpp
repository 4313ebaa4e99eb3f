/*
 * Open makes a 32-bit surface and a software renderer that draws into it, and the canvas owns
 * both. Pixel and SavePng read the surface directly, so they see what the renderer has carried out
 * so far.
 */
#include "platform/sdl/SoftwareCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

engine::Result<std::unique_ptr<SoftwareCanvas>> SoftwareCanvas::Open(int width, int height) {
    using Failure = engine::Result<std::unique_ptr<SoftwareCanvas>>;
    // Pixel relies on the four bytes per pixel chosen here.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return Failure::Failure("cannot make a " + std::to_string(width) + "x" +
                                std::to_string(height) + " picture: " + SDL_GetError());
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        // Copy the error first: freeing the surface may change it.
        std::string error = std::string("cannot draw into a picture: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return Failure::Failure(error);
    }
    return std::make_unique<SoftwareCanvas>(Opened{}, surface, renderer);
}

SoftwareCanvas::SoftwareCanvas(Opened, SDL_Surface* surface, SDL_Renderer* renderer)
    : surface_(surface), renderer_(renderer) {}

SoftwareCanvas::~SoftwareCanvas() {
    // The renderer targets the surface, so it is destroyed before it.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

int SoftwareCanvas::width() const {
    return surface_->w;
}

int SoftwareCanvas::height() const {
    return surface_->h;
}

uint32_t SoftwareCanvas::Pixel(int x, int y) const {
    // Outside the picture the answer is 0, the same as a fully transparent black pixel.
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return 0;
    }
    // Rows are stepped by pitch, in bytes, because they may be padded beyond width times 4.
    const auto* row =
        static_cast<const Uint8*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    // Alpha moves from the top byte to the bottom: a stored 0xFF102030 returns 0x102030FF.
    return (static_cast<uint32_t>(r) << 24) | (static_cast<uint32_t>(g) << 16) |
           (static_cast<uint32_t>(b) << 8) | a;
}

std::optional<std::string> SoftwareCanvas::SavePng(const std::filesystem::path& file) const {
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        return "cannot write the screenshot " + file.string() + ": " + IMG_GetError();
    }
    return std::nullopt;
}
