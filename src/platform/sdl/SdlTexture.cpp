#include "platform/sdl/SdlTexture.h"

#include <SDL.h>

#include <utility>

namespace {

bool EveryPixelOpaque(SDL_Surface& surface) {
    if (!SDL_ISPIXELFORMAT_ALPHA(surface.format->format)) {
        return true;
    }
    if (surface.format->BytesPerPixel != 4 || SDL_LockSurface(&surface) != 0) {
        return false;
    }
    bool opaque = true;
    const Uint32 alphaMask = surface.format->Amask;
    for (int y = 0; opaque && y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] & alphaMask) != alphaMask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(&surface);
    return opaque;
}

}  // namespace

SdlTexture SdlTexture::FromSurface(SDL_Renderer& renderer, SDL_Surface& surface) {
    SdlTexture texture;
    texture.texture_ = SDL_CreateTextureFromSurface(&renderer, &surface);
    if (texture.texture_ == nullptr) {
        return texture;
    }
    texture.width_ = surface.w;
    texture.height_ = surface.h;
    texture.opaque_ = EveryPixelOpaque(surface);
    SDL_SetTextureBlendMode(texture.texture_, SDL_BLENDMODE_BLEND);
    return texture;
}

SdlTexture::~SdlTexture() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
}

SdlTexture::SdlTexture(SdlTexture&& other) noexcept
    : texture_(std::exchange(other.texture_, nullptr)),
      width_(other.width_),
      height_(other.height_),
      opaque_(other.opaque_) {}

SdlTexture& SdlTexture::operator=(SdlTexture&& other) noexcept {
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
