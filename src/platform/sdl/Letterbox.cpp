/*
 * Compares the window's shape with 9:16 to choose which side sets the size, derives the other from
 * it and centres the result. The converters then only shift and flip by the stored offsets.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>
#include <cstdint>

Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
    Letterbox box;
    box.outputWidth_ = std::max(1, outputWidth);
    box.outputHeight_ = std::max(1, outputHeight);
    // Whole-number arithmetic, so that a window of exactly 9:16 has no bar at all.
    int64_t w = box.outputWidth_;
    int64_t h = box.outputHeight_;
    if (w * aspectHeight > h * aspectWidth) {
        box.height_ = box.outputHeight_;
        // Adding half the divisor rounds to the nearest pixel: a 1000 x 1000 window gives (9000 +
        // 8) / 16 = 563, and x_ becomes 218.
        box.width_ = static_cast<int>(std::max<int64_t>(1, (h * aspectWidth + 8) / aspectHeight));
    } else {
        box.width_ = box.outputWidth_;
        box.height_ = static_cast<int>(std::max<int64_t>(1, (w * aspectHeight + 4) / aspectWidth));
    }
    box.width_ = std::min(box.width_, box.outputWidth_);
    box.height_ = std::min(box.height_, box.outputHeight_);
    box.x_ = (box.outputWidth_ - box.width_) / 2;
    box.y_ = (box.outputHeight_ - box.height_) / 2;
    return box;
}

engine::Vec2 Letterbox::ToScreen(engine::Vec2 output) const {
    // y flips about the play area's bottom edge, y_ + height_.
    return {output.x - static_cast<float>(x_), static_cast<float>(y_ + height_) - output.y};
}

engine::Vec2 Letterbox::ToOutput(engine::Vec2 screen) const {
    return {screen.x + static_cast<float>(x_), static_cast<float>(y_ + height_) - screen.y};
}
