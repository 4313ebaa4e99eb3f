#pragma once

#include <optional>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// One texture of a renderer, owned: destroyed with this. Knows its size and whether its
// picture covers the whole box, so that a full-alpha draw of it can skip blending.
class SdlTexture {
public:
    SdlTexture() = default;
    // Uploads `surface` (kept by the caller); empty when the renderer refuses it. `covers`
    // is CoversItsBox(surface) when the caller has worked it out already (off the main
    // thread, for a large picture).
    static SdlTexture FromSurface(SDL_Renderer& renderer, SDL_Surface& surface,
                                  std::optional<bool> covers = std::nullopt);
    // Whether the picture covers its whole box, so that it can be copied without blending.
    // The rasteriser leaves the outermost pixels of a box-filling picture partly covered
    // where its edge falls between pixels; those count when at least a quarter covered
    // (they are drawn solid, an edge at most a pixel harder). Anything with a hole or a
    // rounded corner blends.
    static bool CoversItsBox(SDL_Surface& surface);
    ~SdlTexture();
    SdlTexture(SdlTexture&& other) noexcept;
    SdlTexture& operator=(SdlTexture&& other) noexcept;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    explicit operator bool() const { return texture_ != nullptr; }
    SDL_Texture* get() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool opaque() const { return opaque_; }

private:
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
};
