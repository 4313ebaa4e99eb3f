#include "app/GameBoot.h"

#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "app/DataFolder.h"
#include "app/RunReport.h"
#include "common/GameServices.h"
#include "common/MatchReport.h"
#include "platform/desktop/SqliteSettingsBackend.h"
#include "scenes/SceneRegistry.h"

std::unique_ptr<GameBoot> GameBoot::Start(const RunOptions& options, std::ostream& err) {
    uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    auto boot = std::make_unique<GameBoot>(Booted{}, options, seed, err);
    if (!boot->Load(err)) {
        return nullptr;
    }
    return boot;
}

GameBoot::GameBoot(Booted, const RunOptions& options, uint32_t seed, std::ostream& err)
    : options_(options), seed_(seed), wallStart_(std::chrono::steady_clock::now()) {
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineConfig{seed, static_cast<float>(options.fixedDeltaTime)});
    echo_ = engine_->log().OnMessage().Subscribe(
        [&err](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error || level == engine::LogLevel::Exception) {
                err << "[" << engine::Log::LevelName(level) << "] " << message << "\n";
            }
        });
}

GameBoot::~GameBoot() = default;

bool GameBoot::Load(std::ostream& err) {
    std::optional<std::filesystem::path> dataDir =
        options_.dataDir ? options_.dataDir : DataFolder::Default();
    if (!dataDir) {
        err << "bellhop: no data folder: give --data-dir, or set XDG_DATA_HOME or HOME\n";
        return false;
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
    sounds_ = GameSounds::Load(*resources_, engine.log());

    std::string error;
    std::unique_ptr<engine::SqliteSettingsBackend> backend =
        engine::SqliteSettingsBackend::Open(*dataDir, engine.log(), error);
    if (!backend) {
        err << "bellhop: " << error << "\n";
        return false;
    }
    settings_ = std::make_unique<engine::SettingsStore>(std::move(backend), engine.log());
    advertising_ = std::make_unique<LoggedAdvertising>(engine.log());

    SceneRegistry::RegisterAll(
        engine, GameServices{*records_, *settings_, *advertising_, sounds_.get()}, *content_);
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
