#pragma once

#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {
class Engine;
}

// Walks every button a player could press on the screen (active, on a canvas) and names
// those whose rectangle leaves the screen's safe area, with their rectangle. Buttons outside
// a canvas (pressed in the world) are not on the interface and are left out.
class SafeAreaCheck {
public:
    // A phone in portrait with a notch at the top and a home bar at the bottom, in pixels of
    // the 1080 x 1920 screen: what `--safe-area 0,132,0,102` simulates.
    static engine::Rect PhoneSafeArea() { return {0.0f, 102.0f, 1080.0f, 1686.0f}; }

    // "Root/Card/CloseButton [x0, y0 - x1, y1]" for each button outside; empty when all are in.
    static std::vector<std::string> ButtonsOutside(const engine::Engine& engine);
    // How many buttons the walk saw, so that a test knows it walked a screen at all.
    static int ButtonsSeen(const engine::Engine& engine);
};
