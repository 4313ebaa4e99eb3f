#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Result.h"
#include "platform/sdl/SdlTexture.h"

typedef struct _TTF_Font TTF_Font;

// Texts of one renderer as textures, drawn with SDL_ttf in white (the draw tints them) and
// kept while they are drawn, so a score that stays the same is rendered once. A texture not
// drawn for a while is freed.
class TextTextures {
    struct Opened {};

public:
    enum class Align { Left, Center, Right };

    static constexpr uint64_t keepFrames = 120;

    // Opens the font file; one line naming it when it is no font.
    static engine::Result<std::unique_ptr<TextTextures>> Open(
        SDL_Renderer& renderer, const std::filesystem::path& fontFile);
    TextTextures(Opened, SDL_Renderer& renderer, TTF_Font* font, float pointsPerPixel);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // `text` with lines `lineHeight` pixels apart, broken at line ends and, when
    // `wrapWidth` is above 0, between words where a line would be wider; each line placed
    // by `align`. Null for a text with nothing to show; null with `error` when SDL_ttf
    // fails.
    const SdlTexture* Get(std::string_view text, int lineHeight, int wrapWidth, Align align,
                          std::string& error);
    void EndFrame();
    void Clear();
    size_t size() const { return textures_.size(); }

private:
    struct Entry {
        SdlTexture texture;
        uint64_t lastUsed = 0;
    };

    SDL_Renderer& renderer_;
    TTF_Font* font_;
    // Font size in points that gives lines one pixel apart.
    float pointsPerPixel_;
    int currentPoints_ = 0;
    std::unordered_map<std::string, Entry> textures_;
    std::string key_;
    uint64_t frame_ = 0;
};
