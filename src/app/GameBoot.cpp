#include "app/GameBoot.h"

#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "app/DesktopFacts.h"
#include "app/RunReport.h"
#include "common/GameServices.h"
#include "common/MatchReport.h"
#include "platform/desktop/ThrowTrace.h"
#include "scenes/SceneRegistry.h"

std::unique_ptr<GameBoot> GameBoot::Start(const RunOptions& options,
                                          const SettingsOpener& openSettings, std::ostream& err,
                                          const BeforeStartScene& beforeStartScene) {
    uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    auto boot = std::make_unique<GameBoot>(Booted{}, options, seed, err);
    if (!boot->Load(openSettings, beforeStartScene, err)) {
        return nullptr;
    }
    return boot;
}

GameBoot::GameBoot(Booted, const RunOptions& options, uint32_t seed, std::ostream& err)
    : options_(options), seed_(seed), wallStart_(std::chrono::steady_clock::now()) {
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineConfig{seed, static_cast<float>(options.fixedDeltaTime)});
    echo_ = engine_->log().OnEntry().Subscribe(
        [&err](engine::LogLevel level, std::string_view message, std::string_view trace) {
            if (level == engine::LogLevel::Error || level == engine::LogLevel::Exception) {
                err << "[" << engine::Log::LevelName(level) << "] " << message << "\n" << trace;
            }
        });
    engine_->log().SetStackTraceSource(&ThrowTrace::OfCurrentException);
}

GameBoot::~GameBoot() {
    // The game's objects go first, saving what they keep; then the run has ended cleanly.
    engine_.reset();
    if (marker_ && !endedOnException_) {
        marker_->End();
    }
}

bool GameBoot::RunFrame(const std::function<void()>& frame, std::ostream& err) {
    try {
        frame();
        return true;
    } catch (...) {
        ReportFatalException(err);
        return false;
    }
}

void GameBoot::ReportFatalException(std::ostream& err) {
    std::string what = "an exception that is not a std::exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string trace = ThrowTrace::OfCurrentException();
    std::string message = "Unhandled exception: " + what;
    engine_->log().Exception(message, trace);
    endedOnException_ = true;
    // The play that led here, so that the crash can be played again as the player saw it.
    std::string replay;
    if (engine::ReplayKeeper* keeper = engine_->application().replayKeeper()) {
        engine::Result<std::filesystem::path> saved = keeper->SaveRecent();
        replay = saved ? "the last minutes of play are in the replay " + saved.Value().string()
                       : "the last minutes of play could not be kept: " + saved.Error();
    }
    if (marker_) {
        marker_->RecordFatal(message + "\n" + trace + (replay.empty() ? "" : "\n" + replay));
    }
    err << "bellhop: the game stopped on an exception: " << what
        << (replay.empty() ? "" : " (" + replay + ")") << "\n";
}

bool GameBoot::Load(const SettingsOpener& openSettings, const BeforeStartScene& beforeStartScene,
                    std::ostream& err) {
    std::string error;
    if (options_.dataDir) {
        lock_ = DataFolderLock::Acquire(*options_.dataDir, error);
        if (!lock_) {
            err << "bellhop: " << error << "\n";
            return false;
        }
    }
    engine::Engine& engine = *engine_;
    resources_ = std::make_unique<engine::Resources>(BELLHOP_ASSETS_DIR);
    engine::Result<SceneContent> scenes = SceneContent::Load(*resources_);
    if (!scenes) {
        err << "bellhop: " << scenes.Error() << "\n";
        return false;
    }
    content_.emplace(std::move(scenes).Value());
    if (std::optional<std::string> failed =
            SceneRegistry::RegisterTemplates(engine.templates(), *resources_, *content_)) {
        err << "bellhop: " << *failed << "\n";
        return false;
    }
    engine::Result<TuningRecords> loaded = TuningRecords::Load(*resources_, engine.templates());
    if (!loaded) {
        err << "bellhop: " << loaded.Error() << "\n";
        return false;
    }
    records_.emplace(std::move(loaded).Value());
    engine::Result<std::unique_ptr<GameSounds>> sounds =
        GameSounds::Load(*resources_, engine.log());
    if (!sounds) {
        err << "bellhop: " << sounds.Error() << "\n";
        return false;
    }
    sounds_ = std::move(sounds).Value();

    std::unique_ptr<engine::SettingsBackend> backend = openSettings(engine.log(), error);
    if (!backend) {
        err << "bellhop: " << error << "\n";
        return false;
    }
    settings_ = std::make_unique<engine::SettingsStore>(std::move(backend), engine.log());
    advertising_ = std::make_unique<LoggedAdvertising>(engine.log());
    adsMediator_ = std::make_unique<NoVideoAdsMediator>(engine.log());
    // A run kept in memory (tests) has no data folder, so no session marker either.
    std::optional<engine::CrashReport> lastCrash;
    if (options_.dataDir) {
        std::string markerWarning;
        marker_ = SessionMarker::Begin(*options_.dataDir, markerWarning);
        if (!markerWarning.empty()) {
            engine.log().Warning("Session marker: " + markerWarning);
        }
        lastCrash = marker_->lastCrashReport();
    }
    engine.application().SetFacts(DesktopFacts::Make(
        options_, options_.dataDir.value_or(std::filesystem::path()), lastCrash));

    SceneRegistry::RegisterAll(
        engine,
        GameServices{*records_, *settings_, *advertising_, sounds_.get(), adsMediator_.get()},
        *content_);
    if (beforeStartScene) {
        if (std::optional<std::string> failed = beforeStartScene(*this)) {
            err << "bellhop: " << *failed << "\n";
            return false;
        }
    }
    if (!engine.scenes().LoadScene(options_.scene)) {
        err << "bellhop: unknown scene '" << options_.scene << "'\n";
        return false;
    }
    // The start scene is there before the first frame.
    engine.scenes().CarryOutPendingLoad(engine);
    return true;
}

int GameBoot::Finish(int64_t frames, double simSeconds, std::ostream& err) {
    if (!options_.report) {
        return 0;
    }
    RunReport report;
    report.frames = frames;
    report.simSeconds = simSeconds;
    report.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    report.scene = engine_->scenes().activeSceneName();
    report.logErrors = engine_->log().ErrorCount();
    report.seed = seed_;
    report.match = MatchReport::Fields(*engine_);
    if (std::optional<std::string> failure = report.WriteTo(*options_.report)) {
        err << "bellhop: " << *failure << "\n";
        return failed;
    }
    return 0;
}
