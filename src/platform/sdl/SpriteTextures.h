#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SdlTexture.h"
#include "platform/sdl/TintedCopies.h"

namespace engine {
class Sprite;
}

// The sprites of one renderer as textures, rasterised from their SVG files at the size they
// are drawn. A sprite drawn at the same size two frames running gets a texture of exactly
// that size, which the renderer copies without scaling (the fast path of the software
// renderer); while its size keeps changing (a tween, the camera's zoom) it is drawn from a
// texture whose size is rounded up to eight steps an octave, so a growing or shrinking
// sprite re-uses a few textures and is only ever scaled down a little. A texture not
// drawn for a few seconds of frames is freed; Clear() drops them all (the window changed
// size, so every sprite is drawn at a new size).
//
// On a software renderer a tinted or faded picture drawn at a steady size for half a
// second is drawn from a copy with the tint in its pixels (TintedCopies): it is rasterised
// once more, keeping its pixels for making those copies. A picture whose size keeps
// changing, or one just made, is drawn tinted by the renderer itself.
class SpriteTextures {
public:
    // Frames a texture may go undrawn before it is freed.
    static constexpr uint64_t keepFrames = 300;
    static constexpr int maxPixels = 4096;
    // Frames a texture is kept at its exact size before it is drawn from tinted copies.
    static constexpr uint64_t steadyFrames = 30;

    // What to draw a sprite from: null with an error naming the file that could not be
    // drawn; `tinted` when the tint asked for is already in the texture's pixels.
    struct Picture {
        const SdlTexture* texture = nullptr;
        bool tinted = false;
    };

    explicit SpriteTextures(SDL_Renderer& renderer);

    // The sprite for drawing at `width` x `height` pixels with `tint`.
    Picture Get(const engine::Sprite& sprite, float width, float height, TintedCopies::Tint tint,
                std::string& error);
    // Once a frame, after drawing.
    void EndFrame();
    void Clear();
    size_t size() const { return textures_.size(); }
    const TintedCopies& copies() const { return copies_; }
    // Pictures rasterised so far.
    uint64_t rasterised() const { return rasterised_; }

    // The rasterised size for a drawn size in pixels.
    static int RoundSize(float pixels);

private:
    struct Key {
        const engine::Sprite* sprite = nullptr;
        int width = 0;
        int height = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct KeyLess {
        bool operator()(const Key& a, const Key& b) const;
    };
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const;
    };
    struct Entry {
        SdlTexture texture;
        uint64_t lastUsed = 0;
        // The frame it was first rasterised in.
        uint64_t made = 0;
        // Of a rounded size, for a sprite whose size was changing.
        bool rounded = false;
        // The texture's pixels, kept once it is drawn from tinted copies.
        std::unique_ptr<SDL_Surface, FreeSurface> pixels;
    };
    using Slot = std::pair<const Key, Entry>;

    // The SVG text of the sprite's file, read once; null with `error` when unreadable.
    const std::string* SvgOf(const engine::Sprite& sprite, std::string& error);
    Slot* Find(const Key& key);
    // The picture rasterised at exactly the key's size; null with `error`. A sprite whose
    // size keeps changing needs only its latest rounded texture: a new one replaces those
    // not drawn this frame.
    Slot* Rasterise(const Key& key, bool rounded, bool keepPixels, std::string& error);
    Picture Tinted(Slot& slot, TintedCopies::Tint tint, std::string& error);

    SDL_Renderer& renderer_;
    // Whether tints are drawn from tinted copies (a software renderer).
    bool copiesTints_ = false;
    std::unordered_map<Key, Entry, KeyHash> textures_;
    TintedCopies copies_;
    std::unordered_map<const engine::Sprite*, std::string> svgTexts_;
    // The exact sizes asked for this frame, and (sorted) in the last one.
    std::vector<Key> askedNow_;
    std::vector<Key> askedBefore_;
    uint64_t frame_ = 0;
    uint64_t rasterised_ = 0;
};
