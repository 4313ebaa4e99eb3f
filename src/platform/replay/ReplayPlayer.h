#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Clock.h"
#include "platform/FrameCore.h"

class ReplayFile;

// Plays a recording back into a run (docs/replays.md): the front steps it like any core,
// and each frame gets what the recorded frame got instead of what the front measured or its
// devices sent: the screen's size and safe area and the pause notifications in their order,
// the clock's reading, the input events, and the recorded frame time. Meanwhile the input
// model takes no other events (Input::SetReplaying), so a replay in the window plays the
// same whatever the person at it does. The run is over after the recording's frames (or
// `frames`, when fewer).
//
// Before the start scene is built, Prepare puts the engine in the recording's start state.
class ReplayPlayer final : public FrameCore {
public:
    ReplayPlayer(FrameCore& run, const ReplayFile& replay, int64_t frames);

    // The engine as the recording started, and its input model taking the recording's
    // events only.
    static void Prepare(engine::Engine& engine, const ReplayFile& replay);

    engine::Engine& engine() override { return run_.engine(); }
    bool Frame(double frameTime) override;
    bool IsLastFrame(double frameTime) const override;

private:
    // The frame time of frame `index`.
    double FrameTimeOf(int64_t index) const;

    FrameCore& run_;
    const ReplayFile& replay_;
    int64_t frames_;
    int64_t next_ = 0;
    size_t line_ = 0;
    engine::Clock::Reading clock_;
};
