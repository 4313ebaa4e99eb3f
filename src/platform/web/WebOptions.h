#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

// What the page asks of one run of the game, as a JSON object:
// {"seed": 7, "scene": "Gameplay", "autoplay": true, "dev": false, "fixedDeltaTime": 0.0166,
//  "device": "...", "system": "..."}; every member may be left out.
struct WebOptions {
    // None: a seed drawn at start-up.
    std::optional<uint32_t> seed;
    std::string scene = "MainMenu";
    // The built-in player at the controls (tests, the benchmark page).
    bool autoplay = false;
    // A development build's tools (the page's "?dev").
    bool dev = false;
    // The engine's fixed frame time, which a page that steps fixed frames (tests) passes.
    double fixedDeltaTime = 1.0 / 60.0;
    // The browser's description of the device and its system, for the analytics.
    std::string device;
    std::string system;

    // One line naming the member when the text is not such an object.
    static engine::Result<WebOptions> Parse(std::string_view json);
};
