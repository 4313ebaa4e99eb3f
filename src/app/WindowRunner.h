#pragma once

#include <iosfwd>
#include <utility>

#include "app/RunOptions.h"

namespace engine {
class Engine;
}

// Runs the game in the desktop window: boots it (GameBoot), opens the 540 x 960 window and
// the sound device (SdlAudioOutput), and each frame feeds the window's device events to the engine,
// steps it with the real frame time (FramePacer), draws its draw list letterboxed into the window
// and presents. Runs until the window is closed, or for --frames / --seconds of game time; F11
// toggles fullscreen. --screenshot draws the last frame through the software renderer into a PNG.
//
// The main menu has no screen of its own yet: when it draws nothing, the window starts a
// match, as the menu's play button would, so a player who starts the game gets one at once
// and a new one after each match.
//
// A run with an input script (for tests) plays exactly what its script says: each frame
// steps the fixed frame time without waiting for the display, and a match that ends goes
// back to the main menu and stays there, so the report tells of that match.
class WindowRunner {
public:
    static constexpr int failed = 1;

    explicit WindowRunner(RunOptions options) : options_(std::move(options)) {}

    // The exit code; every failure writes one line to `err`.
    int Run(std::ostream& err);

    // After a frame: starts a match when the game is in a main menu that drew nothing.
    // True when it did.
    static bool StartMatchIfMenuIsEmpty(engine::Engine& engine);

private:
    RunOptions options_;
};
