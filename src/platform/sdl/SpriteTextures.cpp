#include "platform/sdl/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/render/Sprite.h"

SpriteTextures::SpriteTextures(SDL_Renderer& renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    copiesTints_ =
        SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SpriteTextures::FreeSurface::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

size_t SpriteTextures::KeyHash::operator()(const Key& key) const {
    size_t h = std::hash<const void*>{}(key.sprite);
    h ^= static_cast<size_t>(key.width) * 0x9E3779B1u + (h << 6) + (h >> 2);
    h ^= static_cast<size_t>(key.height) * 0x85EBCA77u + (h << 6) + (h >> 2);
    return h;
}

int SpriteTextures::RoundSize(float pixels) {
    if (!(pixels > 0.0f)) {
        return 1;
    }
    int wanted = static_cast<int>(std::ceil(std::min(pixels, static_cast<float>(maxPixels))));
    if (wanted <= 32) {
        return std::max(4, (wanted + 3) / 4 * 4);
    }
    // Eight steps an octave: 33..64 in steps of 4, 65..128 in steps of 8, ...
    int octave = 1;
    while ((octave << 1) <= wanted) {
        octave <<= 1;
    }
    int step = octave / 8;
    return std::min(maxPixels, (wanted + step - 1) / step * step);
}

const std::string* SpriteTextures::SvgOf(const engine::Sprite& sprite, std::string& error) {
    auto found = svgTexts_.find(&sprite);
    if (found != svgTexts_.end()) {
        return &found->second;
    }
    std::ifstream file(sprite.File(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file.good() && !file.eof()) {
        error = "cannot read the picture " + sprite.File();
        return nullptr;
    }
    if (text.empty()) {
        error = "cannot read the picture " + sprite.File() + ": the file is empty or missing";
        return nullptr;
    }
    return &svgTexts_.emplace(&sprite, std::move(text)).first->second;
}

bool SpriteTextures::KeyLess::operator()(const Key& a, const Key& b) const {
    if (a.sprite != b.sprite) {
        return std::less<const engine::Sprite*>{}(a.sprite, b.sprite);
    }
    return a.width != b.width ? a.width < b.width : a.height < b.height;
}

SpriteTextures::Slot* SpriteTextures::Find(const Key& key) {
    auto found = textures_.find(key);
    if (found == textures_.end()) {
        return nullptr;
    }
    found->second.lastUsed = frame_;
    return &*found;
}

SpriteTextures::Picture SpriteTextures::Get(const engine::Sprite& sprite, float width, float height,
                                            TintedCopies::Tint tint, std::string& error) {
    auto exactly = [](float pixels) {
        return std::clamp(static_cast<int>(std::lround(pixels)), 1, maxPixels);
    };
    Key exact{&sprite, exactly(width), exactly(height)};
    askedNow_.push_back(exact);
    Slot* slot = Find(exact);
    if (slot == nullptr) {
        if (std::binary_search(askedBefore_.begin(), askedBefore_.end(), exact, KeyLess{})) {
            slot = Rasterise(exact, false, false, error);
        } else {
            Key rounded{&sprite, RoundSize(width), RoundSize(height)};
            slot = Find(rounded);
            if (slot == nullptr) {
                slot = Rasterise(rounded, true, false, error);
            }
        }
    }
    if (slot == nullptr) {
        return {};
    }
    bool steady = !slot->second.rounded && frame_ - slot->second.made >= steadyFrames;
    if (!copiesTints_ || tint.White() || !steady) {
        return {&slot->second.texture, false};
    }
    return Tinted(*slot, tint, error);
}

SpriteTextures::Picture SpriteTextures::Tinted(Slot& slot, TintedCopies::Tint tint,
                                               std::string& error) {
    // Rasterised once more to keep its pixels (the same entry, now with them); should that
    // fail, the renderer tints the texture it has.
    if (!slot.second.pixels && Rasterise(slot.first, false, true, error) == nullptr) {
        return {&slot.second.texture, false};
    }
    Entry& entry = slot.second;
    if (const SdlTexture* copy =
            copies_.Get(renderer_, slot.first.sprite, *entry.pixels, tint, frame_)) {
        return {copy, true};
    }
    return {&entry.texture, false};
}

SpriteTextures::Slot* SpriteTextures::Rasterise(const Key& key, bool rounded, bool keepPixels,
                                                std::string& error) {
    const engine::Sprite& sprite = *key.sprite;
    ++rasterised_;
    const std::string* svg = SvgOf(sprite, error);
    if (svg == nullptr) {
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
    std::unique_ptr<SDL_Surface, FreeSurface> surface(
        stream != nullptr ? IMG_LoadSizedSVG_RW(stream, key.width, key.height) : nullptr);
    if (stream != nullptr) {
        SDL_RWclose(stream);
    }
    if (!surface) {
        error = "cannot draw the picture " + sprite.File() + ": " + IMG_GetError();
        return nullptr;
    }
    // The rasteriser keeps the picture's proportions; a box of others (a squashed sprite)
    // gets the picture stretched to it once here rather than in every frame's copy.
    if (surface->w != key.width || surface->h != key.height) {
        SDL_Surface* sized =
            SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, surface->format->format);
        if (sized != nullptr) {
            SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
            SDL_BlitScaled(surface.get(), nullptr, sized, nullptr);
            surface.reset(sized);
        }
    }
    // Tinted copies are made from pixels in the layout they are drawn in.
    if (keepPixels && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    SdlTexture texture = surface ? SdlTexture::FromSurface(renderer_, *surface) : SdlTexture();
    if (!texture) {
        error = "cannot draw the picture " + sprite.File() + ": " + SDL_GetError();
        return nullptr;
    }
    if (rounded) {
        for (auto it = textures_.begin(); it != textures_.end();) {
            bool stale = it->first.sprite == key.sprite && it->second.rounded &&
                         it->second.lastUsed != frame_;
            it = stale ? textures_.erase(it) : std::next(it);
        }
    }
    auto [found, added] = textures_.try_emplace(key);
    Entry& entry = found->second;
    if (added) {
        entry.made = frame_;
    }
    entry.texture = std::move(texture);
    entry.lastUsed = frame_;
    entry.rounded = rounded;
    entry.pixels.reset(keepPixels ? surface.release() : nullptr);
    return &*found;
}

void SpriteTextures::EndFrame() {
    ++frame_;
    askedBefore_.swap(askedNow_);
    askedNow_.clear();
    std::sort(askedBefore_.begin(), askedBefore_.end(), KeyLess{});
    if (frame_ % 60 != 0) {
        return;
    }
    std::erase_if(textures_, [this](const auto& entry) {
        return frame_ - entry.second.lastUsed > keepFrames;
    });
    copies_.Age(frame_);
}

void SpriteTextures::Clear() {
    textures_.clear();
    copies_.Clear();
    askedNow_.clear();
    askedBefore_.clear();
}
