#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/RunOptions.h"

// The command line of the `bellhop` executable:
//   --headless            no window and no sound device
//   --autoplay            the built-in player drives the elevator
//   --seed N              seed of the game's random numbers
//   --data-dir DIR        settings and files (default: the user's data folder)
//   --scene NAME          the scene to start in (default "MainMenu")
//   --seconds S           stop after S seconds of game time
//   --frames N            stop after N frames
//   --fixed-dt S          frame time in seconds, 0.001 to 1 (default 1/60)
//   --screenshot FILE.png draw the last frame into a PNG file
//   --report FILE.json    write the run report
//   --input-script FILE   for tests: device events to play in the window
//   --dev                 a development build's tools in any build
//   --analytics FILE      append every analytics report to FILE, one JSON object a line
//   --safe-area L,T,R,B   simulate a phone's cut-outs: the safe area's insets in pixels
//   --record FILE         write what the run needs to be played again exactly
//   --replay FILE         play a recording back (not with the options that decide a run's
//                         start and player, nor with --data-dir)
class CommandLine {
public:
    struct Parsed {
        // Set when the run goes ahead.
        std::optional<RunOptions> options;
        // Otherwise: the exit code, and the text for the user (the help, or one line
        // saying what is wrong with the arguments).
        int exitCode = 0;
        std::string message;
    };

    // Exit code of a bad command line.
    static constexpr int badArguments = 2;

    // `args` without the program name.
    static Parsed Parse(const std::vector<std::string>& args);
    static Parsed Parse(int argc, const char* const* argv);
};
