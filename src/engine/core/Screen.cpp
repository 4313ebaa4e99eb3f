/*
 * Keeps the display size and a safe area that lies within it.
 */
#include "engine/core/Screen.h"

#include <algorithm>

namespace engine {

bool Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        return false;
    }
    if (width != width_ || height != height_) {
        ++sizeVersion_;
    }
    width_ = width;
    height_ = height;
    // Reset even when the size is unchanged, so a platform's safe area has to be set after the
    // size.
    safeArea_ = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    return true;
}

void Screen::SetSafeArea(Rect area) {
    Vec2 lo{std::clamp(area.xMin(), 0.0f, static_cast<float>(width_)),
            std::clamp(area.yMin(), 0.0f, static_cast<float>(height_))};
    // Clamping from lo upwards turns an area wholly off the screen into an empty one, not an
    // inverted one.
    Vec2 hi{std::clamp(area.xMax(), lo.x, static_cast<float>(width_)),
            std::clamp(area.yMax(), lo.y, static_cast<float>(height_))};
    safeArea_ = Rect::MinMax(lo, hi);
}

}  // namespace engine
