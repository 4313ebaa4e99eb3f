#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ReplayKeeper.h"
#include "engine/core/Subscription.h"
#include "platform/replay/RecordingSink.h"
#include "platform/replay/ReplayHeader.h"
#include "platform/replay/ReplayRingLimits.h"

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

// The last minutes of play, kept so that a development build can save them as a replay
// (the developer panel's button, and beside the crash report when the run stops on an
// exception). A replay must start from a state the game can be put in again, so the ring
// keeps starts: the run's own start, and the start of every match (the engine's state as
// the match scene is about to be built, with the saved data as it is then: StartState and
// StartingData), taken when nothing is held down. Frames are kept from the oldest start
// still needed: a start is dropped once the next one is itself `keepSeconds` old, so a save
// holds at least the last `keepSeconds` of play whenever the run is that long, and at most
// that plus one match. Past `maxBytes` of lines the oldest start goes early; a single start
// that long ago goes too, and nothing can be saved until the next match starts.
//
// Lines are kept in blocks of 64 KB that are used again once freed, so steady play
// allocates nothing but a new block now and then.
//
// A replay from a match's start plays the match exactly when the match depends only on the
// saved data and the engine's state (as the game's matches do); what the run kept in memory
// from before (the music's position, the analytics session) starts afresh.
class ReplayRing final : public RecordingSink, public engine::ReplayKeeper {
public:
    // `runStart` is the head of the run's recording, from its own start. A match start reads
    // its files from `dataFolder`, and saves go to its "replays" folder (none: saving fails).
    ReplayRing(engine::Engine& engine, engine::SettingsStore& settings,
               std::filesystem::path dataFolder, ReplayHeader runStart, ReplayRingLimits limits);
    ReplayRing(const ReplayRing&) = delete;
    ReplayRing& operator=(const ReplayRing&) = delete;

    void OnFrame(int64_t index, double frameTime, std::string_view line) override;
    double KeptSeconds() const override;
    engine::Result<std::filesystem::path> SaveRecent() override;

    // The kept play as the text of a replay file; none while nothing is kept.
    std::optional<std::string> Text() const;
    // The frame the kept play starts at, and the bytes of lines kept.
    std::optional<int64_t> firstFrame() const;
    size_t keptBytes() const { return bytes_; }

    static constexpr size_t blockSize = 64 * 1024;

private:
    struct Start {
        ReplayHeader header;
        int64_t firstFrame = 0;
        double startSeconds = 0.0;
        // Where its first line goes: the block (counted from the first ever kept) and the
        // place in it.
        size_t block = 0;
        size_t offset = 0;
    };

    void OnSceneBuilding(const std::string& scene);
    void Append(std::string_view line);
    void DropOldestStart();
    void DropEverything();
    void ReleaseFrontBlock();

    engine::Engine& engine_;
    engine::SettingsStore& settings_;
    std::filesystem::path dataFolder_;
    // The run's facts every start's head repeats.
    ReplayHeader facts_;
    ReplayRingLimits limits_;
    std::deque<Start> starts_;
    std::deque<std::vector<char>> blocks_;
    // The number of the first block in `blocks_`.
    size_t firstBlock_ = 0;
    std::vector<std::vector<char>> spare_;
    size_t bytes_ = 0;
    int64_t frames_ = 0;
    double seconds_ = 0.0;
    engine::Subscription building_;
};
