#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>

#include "app/RunOptions.h"
#include "autoplay/AutoPlayer.h"
#include "platform/FrameCore.h"

class GameBoot;

// One run of the booted game, as the platform's front steps it (FrameCore): each frame
// steps the engine and counts the frames and game seconds; the run is over after the asked
// frames or seconds (a headless run: 10 s), and a window's run goes on until it is closed
// when neither is given. With --autoplay the built-in player is at the controls.
//
// A run of S seconds whose frames all step the fixed frame time is FramesToRun frames, and
// reports frames x frame time; a run on the real clock ends with the first frame that
// reaches S seconds and reports the sum of its frame times.
class GameRun final : public FrameCore {
public:
    GameRun(GameBoot& boot, RunOptions options, std::ostream& err);

    engine::Engine& engine() override;
    bool Frame(double frameTime) override;
    bool IsLastFrame(double frameTime) const override;

    // After the last frame: the quit notification, then the report when the options ask
    // for one. The exit code (GameBoot::failed after one line on `err`, or when a frame
    // ended the run with an exception).
    int Finish(std::ostream& err);

    int64_t frames() const { return frames_; }
    double simSeconds() const;

    // How many frames of the fixed frame time --frames or --seconds (default 10 s) ask for.
    static int64_t FramesToRun(const RunOptions& options);

private:
    bool Over(int64_t frames, double simSeconds, bool fixedSteps) const;

    GameBoot& boot_;
    RunOptions options_;
    // Where an exception that ends a frame is named.
    std::ostream* err_;
    std::optional<AutoPlayer> player_;
    int64_t frames_ = 0;
    double summedSeconds_ = 0.0;
    // Every frame so far stepped exactly the fixed frame time.
    bool fixedSteps_ = true;
    // A frame threw: the run is over and failed.
    bool threw_ = false;
};
