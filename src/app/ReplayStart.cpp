/*
 * Turns a replay file into the settings of a run. Prepare checks the file, fills a temporary data
 * folder from it and only then rewrites the options, so a null result leaves them unchanged.
 * Restore and Player both work from the loaded file, and the player and the folder belong to this
 * object, so it has to outlive the run it prepared.
 */
#include "app/ReplayStart.h"

#include <algorithm>

#include "app/DataFolder.h"
#include "app/DesktopFacts.h"
#include "app/GameBoot.h"
#include "engine/core/Log.h"

std::unique_ptr<ReplayStart> ReplayStart::Prepare(RunOptions& options, std::string& error) {
    engine::Result<ReplayFile> read = ReplayFile::Load(*options.replay);
    if (!read) {
        error = read.Error();
        return nullptr;
    }
    ReplayFile file = std::move(read).Value();
    const ReplayHeader& header = file.header();
    std::string name = options.replay->string();
    if (header.version != DesktopFacts::Version()) {
        error = "the replay " + name + " was recorded by version " + header.version +
                " of the game, and this is version " + DesktopFacts::Version() +
                ", which plays only its own";
        return nullptr;
    }
    if (file.frameCount() == 0) {
        error = "the replay " + name + " has no frames to play";
        return nullptr;
    }
    std::optional<RunOptions::SafeAreaInsets> insets;
    if (header.safeArea) {
        const std::array<int, 4>& values = *header.safeArea;
        insets = RunOptions::SafeAreaInsets{values[0], values[1], values[2], values[3]};
        // Insets of 600 left and 480 right add up to the full 1080 and are refused.
        if (!insets->LeavesSomeScreen()) {
            error = "the replay " + name + " has cut-outs that leave none of the screen";
            return nullptr;
        }
    }
    std::unique_ptr<TemporaryFolder> folder = TemporaryFolder::Make("bellhop-replay-", error);
    if (!folder) {
        return nullptr;
    }
    {
        // The block closes these settings before the boot opens the same folder again; the log is
        // declared first so that it outlives the backend using it.
        engine::Log log;
        std::unique_ptr<engine::SettingsBackend> settings =
            DataFolder::OpenSettings(folder->path(), log, error);
        if (!settings) {
            return nullptr;
        }
        if (std::optional<std::string> failed = header.data.WriteInto(folder->path(), *settings)) {
            error = "cannot set up the replay's data: " + *failed;
            return nullptr;
        }
    }
    options.dataDir = folder->path();
    options.seed = header.seed;
    options.fixedDeltaTime = header.frameTime;
    options.scene = header.scene;
    // Off even when the recorded run had it on, or GameRun would create an AutoPlayer beside the
    // replayed frames.
    options.autoplay = false;
    options.developmentBuild = header.developmentBuild;
    options.safeArea = insets;
    options.seconds.reset();
    // A given frame count can shorten the replay but not lengthen it: of 500 recorded frames,
    // asking for 200 plays 200 and asking for 900 plays 500.
    options.frames = std::min(options.frames.value_or(file.frameCount()), file.frameCount());
    return std::make_unique<ReplayStart>(Prepared{}, std::move(file), std::move(folder));
}

ReplayStart::ReplayStart(Prepared, ReplayFile file, std::unique_ptr<TemporaryFolder> folder)
    : file_(std::move(file)), folder_(std::move(folder)) {}

std::optional<std::string> ReplayStart::Restore(GameBoot& boot) const {
    // This step reports no failure; the return type is what the boot's hook expects.
    ReplayPlayer::Prepare(boot.engine(), file_);
    return std::nullopt;
}

FrameCore& ReplayStart::Player(FrameCore& run, int64_t frames) {
    // A second call replaces the player, and the reference returned earlier must not be used any
    // more.
    player_.emplace(run, file_, frames);
    return *player_;
}
