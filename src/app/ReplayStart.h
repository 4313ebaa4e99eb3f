#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/RunOptions.h"
#include "platform/desktop/TemporaryFolder.h"
#include "platform/replay/ReplayFile.h"
#include "platform/replay/ReplayPlayer.h"

class FrameCore;
class GameBoot;

// A run that plays a recording back (`--replay FILE`, docs/replays.md). Prepare reads the
// file, refuses one recorded by another version of the game, makes a fresh temporary data
// folder holding the recording's saved data (the player's own is never read or written), and
// sets the run's options to the recording's: its seed, frame time, start scene, development
// build or not, cut-outs and length. Before the start scene is built, Restore puts the engine
// in the recording's start; Player then plays its frames into the run. The temporary folder
// goes with this.
class ReplayStart {
    struct Prepared {};

public:
    // Null with one line in `error` naming the file and what is wrong with it.
    static std::unique_ptr<ReplayStart> Prepare(RunOptions& options, std::string& error);
    ReplayStart(Prepared, ReplayFile file, std::unique_ptr<TemporaryFolder> folder);

    const ReplayFile& file() const { return file_; }
    // A GameBoot::BeforeStartScene.
    std::optional<std::string> Restore(GameBoot& boot) const;
    // The recording's frames into `run`, as a front steps it; lives as long as this.
    FrameCore& Player(FrameCore& run, int64_t frames);

private:
    ReplayFile file_;
    std::unique_ptr<TemporaryFolder> folder_;
    std::optional<ReplayPlayer> player_;
};
