#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/sdl/RasterCache.h"
#include "platform/sdl/SdlTexture.h"
#include "platform/sdl/SvgRasteriser.h"
#include "platform/sdl/TintedCopies.h"

namespace engine {
class Sprite;
}

// The sprites of one renderer as textures, rasterised from their SVG files at the size they
// are drawn. A sprite seen for the first time is rasterised at once at exactly the size it
// is drawn (looked up first in the disk cache, when there is one). Later, a sprite drawn at
// the same size two frames running gets a texture of exactly that size, which the renderer
// copies without scaling (the fast path of the software renderer); while its size keeps
// changing (a tween, the camera's zoom) it gets a texture whose size is rounded up to eight
// steps an octave, so a growing or shrinking sprite re-uses a few textures. Those later
// textures are rasterised on a worker thread: meanwhile the sprite is drawn, scaled, from
// the texture of it nearest in size, and the new texture is taken into use exactly
// `promiseFrames` frames after it was asked for (waiting for it then if need be; a frame
// uploads at most `uploadPixelsPerFrame` of them, the rest following on the next frames),
// so the same frames draw the same pixels however fast the machine is. A sprite's new
// texture frees the sprite's textures left undrawn since the frame before, any other texture
// not drawn for a few seconds of frames is freed; Clear() drops them all (the window
// changed size, so every sprite is drawn at a new size).
//
// On a software renderer a tinted or faded picture drawn at a steady size for half a
// second is drawn from a copy with the tint in its pixels (TintedCopies): it is rasterised
// once more in the background, keeping its pixels for making those copies. A picture
// whose size keeps changing, or one just made, is drawn tinted by the renderer itself.
class SpriteTextures {
public:
    // Frames a texture may go undrawn before it is freed.
    static constexpr uint64_t keepFrames = 300;
    static constexpr int maxPixels = 4096;
    // Frames a texture is kept at its exact size before it is drawn from tinted copies.
    static constexpr uint64_t steadyFrames = 30;
    // Frames between asking the worker for a texture and drawing with it.
    static constexpr uint64_t promiseFrames = 6;
    // Pixels of promised textures taken into use in one frame, at least one texture.
    static constexpr uint64_t uploadPixelsPerFrame = 1u << 20;

    // What to draw a sprite from: null with an error naming the file that could not be
    // drawn; `tinted` when the tint asked for is already in the texture's pixels.
    struct Picture {
        const SdlTexture* texture = nullptr;
        bool tinted = false;
    };

    // `cache` (may be null) keeps exact-size rasters on disk; it outlives this.
    explicit SpriteTextures(SDL_Renderer& renderer, RasterCache* cache = nullptr);

    // The sprite for drawing at `width` x `height` pixels with `tint`.
    Picture Get(const engine::Sprite& sprite, float width, float height, TintedCopies::Tint tint,
                std::string& error);
    // Before a frame is drawn: whether the sprite has had no texture since the textures
    // were made or last cleared; Prepare starts those of the frame on the workers at the
    // size Get will ask for, and FinishPreparing waits for them all and takes them into use,
    // so that a frame showing many new pictures (the first, some forty) costs the slowest of
    // them rather than their sum. The same pixels as Get's own rasterising.
    bool IsNew(const engine::Sprite& sprite) const { return !drawn_.contains(&sprite); }
    void Prepare(const engine::Sprite& sprite, float width, float height);
    void FinishPreparing();
    // Once a frame, after drawing.
    void EndFrame();
    void Clear();
    size_t size() const { return textures_.size(); }
    const TintedCopies& copies() const { return copies_; }
    // Pictures rasterised so far (taken from the disk cache or not), and of those the ones
    // taken from the disk cache.
    uint64_t rasterised() const { return rasterised_; }
    uint64_t fromDiskCache() const { return fromDiskCache_; }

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

    // A texture asked of the worker, to be taken into use on frame `due`.
    struct Promise {
        Key key;
        bool rounded = false;
        bool keepPixels = false;
        uint64_t job = 0;
        uint64_t due = 0;
    };

    // The SVG text of the sprite's file, read once; null with `error` when unreadable.
    static Key ExactKey(const engine::Sprite& sprite, float width, float height);
    const std::string* SvgOf(const engine::Sprite& sprite, std::string& error);
    uint64_t ContentHashOf(const engine::Sprite& sprite, const std::string& svg);
    Slot* Find(const Key& key);
    // The sprite's texture nearest in size to `key`'s, or null when it has none.
    Slot* Nearest(const Key& key);
    // The picture rasterised at exactly the key's size, now; null with `error`.
    Slot* Rasterise(const Key& key, bool rounded, bool keepPixels, std::string& error);
    // Asks the worker for the picture at the key's size, unless the sprite has a texture
    // promised already.
    void Ask(const Key& key, bool rounded, bool keepPixels);
    // Takes the promises due by now into use.
    void KeepPromises();
    // The rasterised pixels as the key's texture; null with `error`. A new texture of a
    // sprite frees the sprite's others not drawn this frame or the last one, so a picture
    // whose size crept through many exact sizes (a slow zoom settling) keeps none of them
    // for long; a sprite whose size keeps changing needs only its latest rounded texture,
    // so a new rounded one also replaces the rounded ones not drawn this frame.
    Slot* Install(const Key& key, bool rounded, bool keepPixels, RasterCache::Pixels pixels,
                  bool covers, std::string& error);
    Picture Tinted(Slot& slot, TintedCopies::Tint tint);

    SDL_Renderer& renderer_;
    // Whether tints are drawn from tinted copies (a software renderer).
    bool copiesTints_ = false;
    std::unordered_map<Key, Entry, KeyHash> textures_;
    TintedCopies copies_;
    std::unordered_map<const engine::Sprite*, std::string> svgTexts_;
    std::unordered_map<const engine::Sprite*, uint64_t> contentHashes_;
    std::vector<Promise> promises_;
    // The sprites given a texture since the textures were made or cleared, and the new
    // ones of this frame being rasterised before it is drawn.
    std::unordered_set<const engine::Sprite*> drawn_;
    struct Prepared {
        Key key;
        uint64_t job = 0;
    };
    std::vector<Prepared> preparing_;
    // Pictures the worker could not rasterise: rasterised at once instead, for the error.
    std::vector<Key> failed_;
    // Declared after the texts its jobs read, so it stops first.
    SvgRasteriser rasteriser_;
    // The exact sizes asked for this frame, and (sorted) in the last one.
    std::vector<Key> askedNow_;
    std::vector<Key> askedBefore_;
    uint64_t frame_ = 0;
    uint64_t rasterised_ = 0;
    uint64_t fromDiskCache_ = 0;
};
