#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/sdl/SdlTexture.h"

struct SDL_Renderer;
struct SDL_Surface;

// Copies of pictures with a tint (colour and alpha) multiplied into their pixels, for a
// renderer that draws a tinted copy slowly: SDL's software renderer modulates in a generic
// per-pixel loop several times slower than its plain alpha blend, while a copy whose
// pixels already carry the tint takes the plain blend.
//
// A picture is known by its owner (the sprite) and its size: the same sprite at the same
// size is the same pixels. Each channel of a tint is kept to steps of four, so a fade
// re-uses a few dozen copies. The copies together stay within `pixelBudget`, those drawn
// longest ago freed first, and a copy not drawn for `keepFrames` is freed.
class TintedCopies {
public:
    // A tint in 0..255 a channel; all 255 leaves the picture as it is.
    struct Tint {
        uint8_t r = 255;
        uint8_t g = 255;
        uint8_t b = 255;
        uint8_t a = 255;
        bool operator==(const Tint&) const = default;
        bool White() const { return r == 255 && g == 255 && b == 255 && a == 255; }
    };

    static constexpr size_t pixelBudget = 1'500'000;
    static constexpr uint64_t keepFrames = 300;

    // The tint a copy is made for: each channel to the nearest step of four, 254 and 255
    // to 255.
    static Tint Quantise(Tint tint);

    // `pixels` (ARGB8888, the picture of `owner` at its size) with the quantised `tint`
    // multiplied in; null when the renderer refuses the copy.
    const SdlTexture* Get(SDL_Renderer& renderer, const void* owner, SDL_Surface& pixels, Tint tint,
                          uint64_t frame);
    // Frees the copies not drawn since `frame` - keepFrames.
    void Age(uint64_t frame);
    void Clear();
    size_t size() const { return copies_.size(); }
    size_t pixels() const { return pixels_; }
    // Copies made so far.
    uint64_t made() const { return made_; }

private:
    struct Key {
        const void* owner = nullptr;
        int width = 0;
        int height = 0;
        Tint tint;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Copy {
        SdlTexture texture;
        uint64_t lastUsed = 0;
    };

    // Frees the copies drawn longest ago until `incoming` more pixels fit the budget.
    void MakeRoom(size_t incoming);

    std::unordered_map<Key, Copy, KeyHash> copies_;
    size_t pixels_ = 0;
    uint64_t made_ = 0;
};
