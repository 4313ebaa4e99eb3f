#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

// A colour written as 0xRRGGBB, exactly as engine::Color::FromHex reads "#RRGGBB".
constexpr engine::Color RgbColor(uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(rgb & 0xFFu) / 255.0f, 1.0f};
}

// The colours the scenes, screens and templates paint with, in one place (docs/art.md gives
// their use). Layout files name them ("cream", or ["white", 0.6] with an alpha); code uses
// the constants.
class Palette {
public:
    // The hotel.
    static constexpr engine::Color cream = RgbColor(0xF6E7C8);
    static constexpr engine::Color wood = RgbColor(0x8A5A3B);
    static constexpr engine::Color brass = RgbColor(0xD9A441);
    static constexpr engine::Color carpetRed = RgbColor(0xB8383B);
    // The sky behind the building.
    static constexpr engine::Color night = RgbColor(0x1E2A4A);
    // The dark outline of the art, for numbers and names written on it.
    static constexpr engine::Color ink = RgbColor(0x2B1D14);
    // Feedback: done and easy (the good stop's green), and not yet (the meh stop's grey).
    static constexpr engine::Color green = RgbColor(0x4E9A3C);
    static constexpr engine::Color grey = RgbColor(0x9C8F7A);
    // The page dots of the screens that page through rooms.
    static constexpr engine::Color copper = RgbColor(0xBA6121);
    // Pictures in their own colours; shades.
    static constexpr engine::Color white = engine::Color::White();
    static constexpr engine::Color black = engine::Color::Black();

    // The colour a layout file names, or none for a name the palette does not have.
    static std::optional<engine::Color> Named(std::string_view name);
    // The names, for a message about a name that is not one of them: "cream, wood, ...".
    static std::string Names();
};
