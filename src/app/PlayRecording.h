#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/GameBoot.h"
#include "app/RunOptions.h"
#include "platform/replay/ReplayRingLimits.h"
#include "platform/replay/StartingData.h"

class PlayRecorder;
class ReplayRing;
class ReplayWriter;

// The recording of a run's play (docs/replays.md): the replay file `--record` asks for, and
// in a development build the ring of the last minutes (ReplayRing), which the developer
// panel and the crash report save. A replay records no ring of its own: its data folder is
// a temporary one.
//
// The saved data is taken as the run finds it, as the settings open and before anything
// else reads or writes the data folder (WrapOpener); the engine's start and the head of the
// file just before the start scene is built (Begin, a GameBoot::BeforeStartScene).
class PlayRecording {
public:
    // `ringLimits`: how much the ring of a development build keeps.
    explicit PlayRecording(const RunOptions& options, ReplayRingLimits ringLimits = {});
    ~PlayRecording();
    PlayRecording(const PlayRecording&) = delete;
    PlayRecording& operator=(const PlayRecording&) = delete;

    // Whether the run records at all.
    bool active() const { return toFile_ || toRing_; }

    // The opener, which for a recorded run also takes the saved data it opens.
    GameBoot::SettingsOpener WrapOpener(GameBoot::SettingsOpener open);
    // Starts recording; one line when the file cannot be written.
    std::optional<std::string> Begin(GameBoot& boot);
    // After the last frame: the file's end line. False after one line on `err` when the
    // file could not be written whole.
    bool Finish(std::ostream& err);

    ReplayRing* ring() { return ring_.get(); }

private:
    RunOptions options_;
    bool toFile_;
    bool toRing_;
    ReplayRingLimits ringLimits_;
    StartingData starting_;
    std::unique_ptr<PlayRecorder> recorder_;
    std::unique_ptr<ReplayWriter> writer_;
    std::unique_ptr<ReplayRing> ring_;
    engine::Engine* engine_ = nullptr;
};
