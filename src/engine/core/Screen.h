#pragma once

#include <cstdint>

#include "engine/math/Rect.h"

namespace engine {

// The display the game draws on, as the platform reports it, in pixels: (0, 0) is the
// lower-left corner and y points up. The platform sets it when its window or viewport
// changes; headless runs keep the design size, 1080 x 1920, so that they lay out exactly
// as a phone in portrait.
class Screen {
public:
    static constexpr int designWidth = 1080;
    static constexpr int designHeight = 1920;

    int width() const { return width_; }
    int height() const { return height_; }
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
    // The part of the screen free of notches, cut corners and system bars.
    Rect safeArea() const { return safeArea_; }

    // A new size; the safe area becomes the whole screen. A size below one pixel (a
    // minimised window) is refused and the last size kept: returns false.
    bool SetSize(int width, int height);
    // Clipped to the screen.
    void SetSafeArea(Rect area);
    // Counts size changes, so that layouts worked out for one size can tell they are old.
    uint64_t sizeVersion() const { return sizeVersion_; }

private:
    uint64_t sizeVersion_ = 0;
    int width_ = designWidth;
    int height_ = designHeight;
    Rect safeArea_{0.0f, 0.0f, static_cast<float>(designWidth), static_cast<float>(designHeight)};
};

}  // namespace engine
