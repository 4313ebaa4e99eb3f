/*
 * Renders texts with one font and keeps each as a texture under a key of its layout and wording.
 * Open measures the font and hands it to the object, Get returns a kept texture or renders a new
 * one, and EndFrame ages them by a frame counter.
 */
#include "platform/sdl/TextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace {

// The font is measured at this size to learn how points turn into line spacing.
constexpr int measurePoints = 100;

int WrappedAlign(TextTextures::Align align) {
    switch (align) {
        case TextTextures::Align::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextTextures::Align::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextTextures::Align::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

bool NothingToShow(std::string_view text) {
    // True for an empty text as well, so Get returns null for it and leaves error untouched.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; });
}

}  // namespace

engine::Result<std::unique_ptr<TextTextures>> TextTextures::Open(
    SDL_Renderer& renderer, const std::filesystem::path& fontFile) {
    using Failure = engine::Result<std::unique_ptr<TextTextures>>;
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), measurePoints);
    if (font == nullptr) {
        return Failure::Failure("cannot open the font " + fontFile.string() + ": " +
                                TTF_GetError());
    }
    int lineSkip = TTF_FontLineSkip(font);
    if (lineSkip <= 0) {
        TTF_CloseFont(font);
        return Failure::Failure("cannot use the font " + fontFile.string() +
                                ": its lines have no height");
    }
    return std::make_unique<TextTextures>(
        Opened{}, renderer, font, static_cast<float>(measurePoints) / static_cast<float>(lineSkip));
}

TextTextures::TextTextures(Opened, SDL_Renderer& renderer, TTF_Font* font, float pointsPerPixel)
    : renderer_(renderer), font_(font), pointsPerPixel_(pointsPerPixel) {
    currentPoints_ = measurePoints;
}

TextTextures::~TextTextures() {
    textures_.clear();
    // SDL_ttf must still be running here, so this object goes before TTF_Quit.
    TTF_CloseFont(font_);
}

const SdlTexture* TextTextures::Get(std::string_view text, int lineHeight, int wrapWidth,
                                    Align align, std::string& error) {
    if (lineHeight < 1 || NothingToShow(text)) {
        return nullptr;
    }
    key_.clear();
    // "Score" centred at 30 pixels without wrapping becomes "30 0 1 Score". The text comes last,
    // so spaces in it cannot be mistaken for the separators.
    key_ += std::to_string(lineHeight);
    key_ += ' ';
    key_ += std::to_string(wrapWidth);
    key_ += ' ';
    key_ += static_cast<char>('0' + static_cast<int>(align));
    key_ += ' ';
    key_.append(text);
    auto found = textures_.find(key_);
    if (found != textures_.end()) {
        found->second.lastUsed = frame_;
        return &found->second.texture;
    }

    int points = std::max(1, static_cast<int>(std::lround(lineHeight * pointsPerPixel_)));
    if (points != currentPoints_) {
        if (TTF_SetFontSize(font_, points) != 0) {
            error = std::string("cannot size the font: ") + TTF_GetError();
            return nullptr;
        }
        // Set only after success, so a size that failed is tried again on the next call.
        currentPoints_ = points;
    }
    // Alignment is a setting of the font, so an earlier text may have left another one.
    TTF_SetFontWrappedAlign(font_, WrappedAlign(align));
    // A string_view need not end in a zero, which SDL_ttf relies on.
    std::string line(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font_, line.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (surface == nullptr) {
        error = "cannot draw the text \"" + line + "\": " + TTF_GetError();
        return nullptr;
    }
    SdlTexture texture = SdlTexture::FromSurface(renderer_, *surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        error = std::string("cannot upload a text: ") + SDL_GetError();
        return nullptr;
    }
    // Reached only on success, so failures are not remembered. The returned address holds until
    // EndFrame or Clear frees the entry, even as other texts are added.
    Entry& entry = textures_[key_];
    entry.texture = std::move(texture);
    entry.lastUsed = frame_;
    return &entry.texture;
}

void TextTextures::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) {
        return;
    }
    // With a check every 60 frames, a text goes after 121 to 180 frames undrawn.
    std::erase_if(textures_, [this](const auto& entry) {
        return frame_ - entry.second.lastUsed > keepFrames;
    });
}

void TextTextures::Clear() {
    // Pointers handed out by Get end here; the font keeps its current size, so currentPoints_
    // stays true.
    textures_.clear();
}
