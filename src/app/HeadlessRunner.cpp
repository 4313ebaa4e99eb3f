#include "app/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <ostream>
#include <random>
#include <string>

#include "app/DataFolder.h"
#include "app/RunReport.h"
#include "autoplay/AutoPlayer.h"
#include "common/MatchReport.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"
#include "match/GameServices.h"
#include "match/TuningRecords.h"
#include "platform/desktop/LoggedAdvertising.h"
#include "platform/desktop/SqliteSettingsBackend.h"
#include "scenes/SceneContent.h"
#include "scenes/SceneRegistry.h"

int64_t HeadlessRunner::FramesToRun(const RunOptions& options) {
    if (options.frames) {
        return *options.frames;
    }
    double seconds = options.seconds.value_or(RunOptions::defaultSeconds);
    double frames = seconds / options.fixedDeltaTime;
    if (!(frames < 9.0e18)) {
        return INT64_MAX;
    }
    // 2 s of 1/60 s frames is 120 frames, not 121 for a rounding error.
    double nearest = std::round(frames);
    if (std::abs(frames - nearest) < 1e-6 * std::max(1.0, nearest)) {
        return std::max<int64_t>(1, static_cast<int64_t>(nearest));
    }
    return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(frames)));
}

int HeadlessRunner::Run(std::ostream& err) {
    auto wallStart = std::chrono::steady_clock::now();
    if (options_.screenshot) {
        err << "bellhop: --screenshot: drawing into a PNG file is not available in this build\n";
        return failed;
    }
    if (!options_.headless) {
        err << "bellhop: the desktop window is not available in this build; running headless\n";
    }
    std::optional<std::filesystem::path> dataDir =
        options_.dataDir ? options_.dataDir : DataFolder::Default();
    if (!dataDir) {
        err << "bellhop: no data folder: give --data-dir, or set XDG_DATA_HOME or HOME\n";
        return failed;
    }
    uint32_t seed = options_.seed ? *options_.seed : std::random_device{}();

    // The services outlive the engine: objects may still use them while they are destroyed.
    std::unique_ptr<SceneContent> content;
    std::unique_ptr<TuningRecords> records;
    std::unique_ptr<engine::SettingsStore> settings;
    std::unique_ptr<LoggedAdvertising> advertising;
    engine::Engine engine(engine::EngineConfig{seed, static_cast<float>(options_.fixedDeltaTime)});
    engine::Subscription echo = engine.log().OnMessage().Subscribe(
        [&err](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error || level == engine::LogLevel::Exception) {
                err << "[" << engine::Log::LevelName(level) << "] " << message << "\n";
            }
        });

    engine::Resources resources(BELLHOP_ASSETS_DIR);
    engine::Result<SceneContent> scenes = SceneContent::Load(resources);
    if (!scenes) {
        err << "bellhop: " << scenes.Error() << "\n";
        return failed;
    }
    content = std::make_unique<SceneContent>(std::move(scenes).Value());
    SceneRegistry::RegisterTemplates(engine.templates(), *content);
    engine::Result<TuningRecords> loaded = TuningRecords::Load(resources, engine.templates());
    if (!loaded) {
        err << "bellhop: " << loaded.Error() << "\n";
        return failed;
    }
    records = std::make_unique<TuningRecords>(std::move(loaded).Value());

    std::string error;
    std::unique_ptr<engine::SqliteSettingsBackend> backend =
        engine::SqliteSettingsBackend::Open(*dataDir, engine.log(), error);
    if (!backend) {
        err << "bellhop: " << error << "\n";
        return failed;
    }
    settings = std::make_unique<engine::SettingsStore>(std::move(backend), engine.log());
    advertising = std::make_unique<LoggedAdvertising>(engine.log());

    SceneRegistry::RegisterAll(engine, GameServices{*records, *settings, *advertising}, *content);
    if (!engine.scenes().LoadScene(options_.scene)) {
        err << "bellhop: unknown scene '" << options_.scene << "'\n";
        return failed;
    }
    // The start scene is there before the first frame.
    engine.scenes().CarryOutPendingLoad(engine);
    engine.SetDrawEnabled(false);

    std::optional<AutoPlayer> player;
    if (options_.autoplay) {
        player.emplace(engine);
    }
    int64_t frames = FramesToRun(options_);
    for (int64_t i = 0; i < frames; ++i) {
        engine.Step();
    }

    if (!options_.report) {
        return 0;
    }
    RunReport report;
    report.frames = frames;
    report.simSeconds = static_cast<double>(frames) * options_.fixedDeltaTime;
    report.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    report.scene = engine.scenes().activeSceneName();
    report.logErrors = engine.log().ErrorCount();
    report.seed = seed;
    report.match = MatchReport::Fields(engine);
    if (std::optional<std::string> failure = report.WriteTo(*options_.report)) {
        err << "bellhop: " << *failure << "\n";
        return failed;
    }
    return 0;
}
