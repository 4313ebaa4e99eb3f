#pragma once

#include <SDL.h>

#include "engine/math/Rect.h"
#include "platform/sdl/Letterbox.h"

// A phone's notch and rounded corners, simulated on the desktop so that a run or a
// screenshot shows what a phone would hide. The insets are how far the safe area stands in
// from each edge, in pixels of the 1080 x 1920 screen; a play area of another size scales
// them. The cut-outs are drawn in black over the frame: a notch in the middle of each
// inset edge but the bottom one (which on a phone holds the home bar, not a cut-out), and
// the four corners rounded to the depth of the top and bottom insets.
class PhoneCutouts {
public:
    PhoneCutouts(int left, int top, int right, int bottom)
        : left_(left), top_(top), right_(right), bottom_(bottom) {}

    // The safe area on a screen of `width` x `height` pixels, y up.
    engine::Rect SafeArea(int width, int height) const;
    // Draws the cut-outs over the play area `box` of the renderer's output.
    void Draw(SDL_Renderer& renderer, const Letterbox& box) const;

private:
    int left_;
    int top_;
    int right_;
    int bottom_;
};
