#pragma once

#include <cstdint>
#include <iosfwd>

#include "app/RunOptions.h"

// Runs the game without a window: makes the engine, loads the tuning records, opens the
// settings store in the data folder, registers the scenes, loads the start scene and steps
// frames of the fixed frame time as fast as it can until the asked number of frames (or
// game seconds: frames x frame time) have run; then writes the report.
//
// Drawing is switched off, as no screenshot can be taken in this build. Error and
// exception lines of the engine's log are echoed to the error stream as they happen.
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
