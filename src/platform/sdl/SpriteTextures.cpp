#include "platform/sdl/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/Sprite.h"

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

const SdlTexture* SpriteTextures::Find(const Key& key) {
    auto found = textures_.find(key);
    if (found == textures_.end()) {
        return nullptr;
    }
    found->second.lastUsed = frame_;
    return &found->second.texture;
}

const SdlTexture* SpriteTextures::Get(const engine::Sprite& sprite, float width, float height,
                                      std::string& error) {
    auto exactly = [](float pixels) {
        return std::clamp(static_cast<int>(std::lround(pixels)), 1, maxPixels);
    };
    Key exact{&sprite, exactly(width), exactly(height)};
    askedNow_.push_back(exact);
    if (const SdlTexture* texture = Find(exact)) {
        return texture;
    }
    if (std::binary_search(askedBefore_.begin(), askedBefore_.end(), exact, KeyLess{})) {
        return Rasterise(exact, false, error);
    }
    Key rounded{&sprite, RoundSize(width), RoundSize(height)};
    if (const SdlTexture* texture = Find(rounded)) {
        return texture;
    }
    return Rasterise(rounded, true, error);
}

const SdlTexture* SpriteTextures::Rasterise(const Key& key, bool rounded, std::string& error) {
    const engine::Sprite& sprite = *key.sprite;
    ++rasterised_;
    const std::string* svg = SvgOf(sprite, error);
    if (svg == nullptr) {
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
    SDL_Surface* surface =
        stream != nullptr ? IMG_LoadSizedSVG_RW(stream, key.width, key.height) : nullptr;
    if (stream != nullptr) {
        SDL_RWclose(stream);
    }
    if (surface == nullptr) {
        error = "cannot draw the picture " + sprite.File() + ": " + IMG_GetError();
        return nullptr;
    }
    // The rasteriser keeps the picture's proportions; a box of others (a squashed sprite)
    // gets the picture stretched to it once here rather than in every frame's copy.
    if (surface->w != key.width || surface->h != key.height) {
        SDL_Surface* sized =
            SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, surface->format->format);
        if (sized != nullptr) {
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(surface, nullptr, sized, nullptr);
            SDL_FreeSurface(surface);
            surface = sized;
        }
    }
    SdlTexture texture = SdlTexture::FromSurface(renderer_, *surface);
    SDL_FreeSurface(surface);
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
    Entry& entry = textures_[key];
    entry.texture = std::move(texture);
    entry.lastUsed = frame_;
    entry.rounded = rounded;
    return &entry.texture;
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
}

void SpriteTextures::Clear() {
    textures_.clear();
    askedNow_.clear();
    askedBefore_.clear();
}
