/*
 * FromSurface uploads a surface as a blending texture and records whether a full-alpha draw may
 * skip that blending, which CoversItsBox finds by scanning the alpha values. The object then owns
 * the SDL texture, and moves hand it on. It has to go before its renderer, since destroying a
 * renderer frees its textures too.
 */
#include "platform/sdl/SdlTexture.h"

#include <SDL.h>

#include <utility>

bool SdlTexture::CoversItsBox(SDL_Surface& surface) {
    if (!SDL_ISPIXELFORMAT_ALPHA(surface.format->format)) {
        return true;
    }
    // The scan reads whole 32-bit pixels. Other alpha layouts, or a failed lock, answer false,
    // which costs only the blending.
    if (surface.format->BytesPerPixel != 4 || SDL_LockSurface(&surface) != 0) {
        return false;
    }
    const Uint32 alphaMask = surface.format->Amask;
    const int alphaShift = surface.format->Ashift;
    bool covers = true;
    for (int y = 0; covers && y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch);
        bool edgeRow = y == 0 || y == surface.h - 1;
        for (int x = 0; x < surface.w; ++x) {
            Uint32 alpha = (row[x] & alphaMask) >> alphaShift;
            bool edge = edgeRow || x == 0 || x == surface.w - 1;
            // On the outer edge alpha 64 passes and 63 fails; inside, even 254 fails.
            if (alpha != 255 && !(edge && alpha >= 64)) {
                covers = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(&surface);
    return covers;
}

SdlTexture SdlTexture::FromSurface(SDL_Renderer& renderer, SDL_Surface& surface,
                                   std::optional<bool> covers) {
    SdlTexture texture;
    // In the software renderer's own pixel layout, so that a copy needs no conversion.
    SDL_Surface* converted = surface.format->format == SDL_PIXELFORMAT_ARGB8888
                                 ? nullptr
                                 : SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // If the conversion fails, the original surface is uploaded instead.
    SDL_Surface& pixels = converted != nullptr ? *converted : surface;
    texture.texture_ = SDL_CreateTextureFromSurface(&renderer, &pixels);
    if (texture.texture_ != nullptr) {
        texture.width_ = pixels.w;
        texture.height_ = pixels.h;
        // The caller's answer is used only for the surface as it was passed; converted pixels are
        // scanned again.
        texture.opaque_ = covers && converted == nullptr ? *covers : CoversItsBox(pixels);
    }
    if (converted != nullptr) {
        SDL_FreeSurface(converted);
    }
    if (texture.texture_ == nullptr) {
        return texture;
    }
    SDL_SetTextureBlendMode(texture.texture_, SDL_BLENDMODE_BLEND);
    return texture;
}

SdlTexture::~SdlTexture() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
}

// The source keeps its size but loses its texture, so its destructor does nothing; test it with
// operator bool.
SdlTexture::SdlTexture(SdlTexture&& other) noexcept
    : texture_(std::exchange(other.texture_, nullptr)),
      width_(other.width_),
      height_(other.height_),
      opaque_(other.opaque_) {}

SdlTexture& SdlTexture::operator=(SdlTexture&& other) noexcept {
    // Without this check, moving a texture onto itself would destroy it.
    if (this != &other) {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
        }
        texture_ = std::exchange(other.texture_, nullptr);
        width_ = other.width_;
        height_ = other.height_;
        opaque_ = other.opaque_;
    }
    return *this;
}
