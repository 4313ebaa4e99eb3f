#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/RunOptions.h"
#include "boot/GameAssembly.h"
#include "engine/core/Engine.h"
#include "engine/core/Subscription.h"
#include "platform/desktop/DataFolderLock.h"
#include "platform/desktop/LoggedAdvertising.h"
#include "platform/desktop/NoVideoAdsMediator.h"
#include "platform/desktop/SessionMarker.h"
#include "platform/desktop/SimulatedVideoAdsMediator.h"

// The game made ready for its first frame on the desktop, for both desktop fronts: the game
// put together as on every platform (GameAssembly: engine, assets, records, sounds, settings
// on the platform's backend, scenes, the start scene built) with the desktop advertising (no
// rewarded videos, and in development builds the developer panel's simulated ones). Error
// and exception lines of the engine's log are echoed to the error stream while this lives.
//
// A run with a data folder holds that folder's lock (DataFolderLock) for its whole life, taken
// before anything reads or writes there: one game a folder.
//
// It also gives the engine the desktop's application facts (DesktopFacts) with the last
// crash report of the session marker (SessionMarker), which it sets for this run and
// clears when the run ends, and the stack traces of exceptions (ThrowTrace) for the log.
// An exception that reaches the frame loop ends the run: it is logged with its trace, kept
// in the session marker for the next start's crash report (with the replay of the last
// minutes of play, when the run keeps them: Application::replayKeeper), and named on the
// error stream.
class GameBoot {
    struct Booted {};

public:
    // Exit code of a run that could not start or finish.
    static constexpr int failed = 1;

    // The platform's settings backend, opened with the engine's log; null with one line in
    // `error` saying why (no data folder, a folder that cannot be written).
    using SettingsOpener = GameAssembly::SettingsOpener;

    // Runs right before the start scene is built, once the engine has its facts and the
    // settings store is open: where a recording takes the engine's start and a replay puts
    // the engine in its recording's. One line saying what failed stops the boot.
    using BeforeStartScene = std::function<std::optional<std::string>(GameBoot& boot)>;

    // Null after one line on `err` saying what failed (another game running with the data
    // folder, unreadable assets, no settings).
    static std::unique_ptr<GameBoot> Start(const RunOptions& options,
                                           const SettingsOpener& openSettings, std::ostream& err,
                                           const BeforeStartScene& beforeStartScene = {});
    // Start in two steps, for a caller that does other work meanwhile (the window opens
    // while the game loads): Begin takes the data folder (null after one line on `err`
    // when another game holds it) and is quick; Load reads the assets, opens the settings
    // and builds the start scene (false after one line on `err`), and may run on another
    // thread than the one that plays the game afterwards.
    static std::unique_ptr<GameBoot> Begin(const RunOptions& options, std::ostream& err);
    bool Load(const SettingsOpener& openSettings, const BeforeStartScene& beforeStartScene,
              std::ostream& err);
    GameBoot(Booted, const RunOptions& options, uint32_t seed, std::ostream& err);
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    engine::Engine& engine() { return assembly_->engine(); }
    uint32_t seed() const { return assembly_->seed(); }
    engine::SettingsStore& settings() { return assembly_->settings(); }

    // Runs one frame at the frame loop's edge: false, after the exception is logged and
    // named on `err`, when the frame threw.
    bool RunFrame(const std::function<void()>& frame, std::ostream& err);

    // Writes the report, when the options ask for one, of `frames` frames that ran
    // `simSeconds` of game time; the exit code.
    int Finish(int64_t frames, double simSeconds, std::ostream& err);

private:
    void ReportFatalException(std::ostream& err);

    RunOptions options_;
    // Released last, when nothing of the run writes to the data folder any more.
    std::unique_ptr<DataFolderLock> lock_;
    std::optional<SessionMarker> marker_;
    bool endedOnException_ = false;
    std::chrono::steady_clock::time_point wallStart_;
    std::unique_ptr<LoggedAdvertising> advertising_;
    std::unique_ptr<NoVideoAdsMediator> adsMediator_;
    // Development builds only: the developer panel's stand-in videos.
    std::unique_ptr<SimulatedVideoAdsMediator> simulatedAdsMediator_;
    std::unique_ptr<GameAssembly> assembly_;
    engine::Subscription echo_;
};
