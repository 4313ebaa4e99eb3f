#pragma once

#include "engine/math/Vec2.h"

// Where the 9:16 play area sits in a window's drawable pixels, and how a window pixel maps
// to the engine's screen coordinates. The play area is the largest 9:16 rectangle that fits
// the window, centred; what is left over on two sides shows as bars. Output pixels count
// from the window's top-left corner with y down; engine screen coordinates count from the
// play area's lower-left corner with y up, in the same pixels.
class Letterbox {
public:
    static constexpr int aspectWidth = 9;
    static constexpr int aspectHeight = 16;

    // The play area of a window whose drawable part is `outputWidth` x `outputHeight`
    // pixels; at least one pixel each way, even for a window of no size.
    static Letterbox Fit(int outputWidth, int outputHeight);

    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }

    // An output pixel (y down, window origin) in engine screen coordinates. Points in the
    // bars fall outside the screen's rectangle and hit nothing.
    engine::Vec2 ToScreen(engine::Vec2 output) const;
    // The inverse: an engine screen point in output pixels.
    engine::Vec2 ToOutput(engine::Vec2 screen) const;

private:
    int x_ = 0;
    int y_ = 0;
    int width_ = 1;
    int height_ = 1;
    int outputWidth_ = 1;
    int outputHeight_ = 1;
};
