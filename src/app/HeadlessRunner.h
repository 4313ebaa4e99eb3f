#pragma once

#include <cstdint>
#include <iosfwd>

#include "app/RunOptions.h"

// Runs the game without a window: boots it (GameBoot) and steps frames of the fixed frame
// time as fast as it can until the asked number of frames (or game seconds: frames x frame
// time) have run; then takes the screenshot, when asked, and writes the report.
//
// Drawing is switched off but for the last frame of a run that takes a screenshot, which
// SDL's software renderer draws into the PNG at the engine's screen size (1080 x 1920
// headless), with no display needed. Error and exception lines of the engine's log are
// echoed to the error stream as they happen.
class HeadlessRunner {
public:
    // Exit code of a run that could not start or finish (unreadable assets, unwritable data
    // folder or report).
    static constexpr int failed = 1;

    explicit HeadlessRunner(RunOptions options) : options_(std::move(options)) {}

    // The exit code; every failure writes one line to `err`.
    int Run(std::ostream& err);

    // How many frames the options ask for.
    static int64_t FramesToRun(const RunOptions& options);

private:
    RunOptions options_;
};
