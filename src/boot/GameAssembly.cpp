/*
 * Assembles the game in steps that depend on each other: the constructor makes the resources and
 * the engine, Load fills the remaining members, and Start hands them to the scenes. Start
 * dereferences the records and the settings, so it needs a Load that returned no error. Load and
 * Start return an empty optional on success and one line of text on failure. Report gathers the
 * run's figures from the engine and the player's record.
 */
#include "boot/GameAssembly.h"

#include <utility>

#include "common/GameServices.h"
#include "common/MatchReport.h"
#include "progress/PlayerDataManager.h"
#include "scenes/SceneRegistry.h"

GameAssembly::GameAssembly(const Options& options)
    : seed_(options.seed),
      resources_(std::make_unique<engine::Resources>(options.assetsRoot)),
      engine_(std::make_unique<engine::Engine>(
          engine::EngineConfig{options.seed, options.fixedDeltaTime})) {}

GameAssembly::~GameAssembly() {
    // The game's objects go first, saving what they keep, while the services still stand.
    engine_.reset();
}

std::optional<std::string> GameAssembly::Load(const SettingsOpener& openSettings) {
    engine::Engine& engine = *engine_;
    engine::Result<SceneContent> scenes = SceneContent::Load(*resources_);
    if (!scenes) {
        return scenes.Error();
    }
    // The content moves into the member before anything uses it, because the templates below and
    // the scenes in Start are registered from this one object.
    content_.emplace(std::move(scenes).Value());
    // The templates' sources take their clips from the sounds.
    engine::Result<std::unique_ptr<GameSounds>> sounds =
        GameSounds::Load(*resources_, engine.log());
    if (!sounds) {
        return sounds.Error();
    }
    sounds_ = std::move(sounds).Value();
    if (std::optional<std::string> failed = SceneRegistry::RegisterTemplates(
            engine.templates(), *resources_, *content_, sounds_.get())) {
        return failed;
    }
    // The records are loaded against the engine's templates, so this has to follow
    // RegisterTemplates.
    engine::Result<TuningRecords> loaded = TuningRecords::Load(*resources_, engine.templates());
    if (!loaded) {
        return loaded.Error();
    }
    records_.emplace(std::move(loaded).Value());

    std::string error;
    std::unique_ptr<engine::SettingsBackend> backend = openSettings(engine.log(), error);
    if (!backend) {
        return error;
    }
    // The store takes ownership of the backend, which is known to be non-null here.
    settings_ = std::make_unique<engine::SettingsStore>(std::move(backend), engine.log());
    return std::nullopt;
}

std::optional<std::string> GameAssembly::Start(IAdvertising& advertising, IAdsMediator* adsMediator,
                                               std::string_view scene,
                                               IAdsMediator* simulatedAdsMediator) {
    engine::Engine& engine = *engine_;
    SceneRegistry::RegisterAll(engine,
                               GameServices{*records_, *settings_, advertising, sounds_.get(),
                                            adsMediator, simulatedAdsMediator},
                               *content_);
    // LoadScene accepts the name, but the scene is built by the CarryOutPendingLoad below; without
    // that call Start would return with the load still pending.
    if (!engine.scenes().LoadScene(scene)) {
        return "unknown scene '" + std::string(scene) + "'";
    }
    // The start scene is there before the first frame.
    engine.scenes().CarryOutPendingLoad(engine);
    return std::nullopt;
}

RunReport GameAssembly::Report(int64_t frames, double simSeconds, double wallSeconds) {
    RunReport report;
    report.frames = frames;
    report.simSeconds = simSeconds;
    report.wallSeconds = wallSeconds;
    report.scene = engine_->scenes().activeSceneName();
    report.logErrors = engine_->log().ErrorCount();
    report.seed = seed_;
    report.match = MatchReport::Fields(*engine_);
    // The record is read only while it is open; otherwise `player` stays empty and the JSON gets
    // no "player" key.
    if (PlayerDataManager::IsOpen()) {
        report.player = PlayerDataManager::GetPlayerData();
    }
    return report;
}
