/*
 * Assembles an engine with the services its scenes take, then drives it one frame at a time.
 * Boot() stops at the first step that fails, fills in the error and returns null, which destroys
 * the half-built match. StepAndReplay() keeps play going by dismissing the opening popups and
 * asking for a new match from the main menu.
 */
#include "BenchMatch.h"

#include <optional>
#include <string>

#include "common/GameServices.h"
#include "engine/storage/MemorySettingsBackend.h"
#include "frontend/Popup.h"
#include "frontend/PrematchPopup.h"
#include "run/GameManager.h"
#include "scenes/SceneRegistry.h"

std::unique_ptr<BenchMatch> BenchMatch::Boot(uint32_t seed, bool tutorial, std::string& error,
                                             bool withSound, const char* scene) {
    auto match = std::make_unique<BenchMatch>();
    match->engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{seed, 1.0f / 60.0f});
    engine::Engine& engine = *match->engine_;
    match->resources_ = std::make_unique<engine::Resources>(BELLHOP_ASSETS_DIR);
    engine::Result<SceneContent> content = SceneContent::Load(*match->resources_);
    if (!content) {
        error = content.Error();
        return nullptr;
    }
    match->content_.emplace(std::move(content).Value());
    // Without sound, sounds_ stays empty and the registrations below receive a null pointer.
    if (withSound) {
        engine::Result<std::unique_ptr<GameSounds>> sounds =
            GameSounds::Load(*match->resources_, engine.log());
        if (!sounds) {
            error = sounds.Error();
            return nullptr;
        }
        match->sounds_ = std::move(sounds).Value();
    }
    if (std::optional<std::string> failed = SceneRegistry::RegisterTemplates(
            engine.templates(), *match->resources_, *match->content_, match->sounds_.get())) {
        error = *failed;
        return nullptr;
    }
    // The loader is handed the engine's templates, so this comes after the step that registers
    // them.
    engine::Result<TuningRecords> records =
        TuningRecords::Load(*match->resources_, engine.templates());
    if (!records) {
        error = records.Error();
        return nullptr;
    }
    match->records_.emplace(std::move(records).Value());
    match->settings_ = std::make_unique<engine::SettingsStore>(
        std::make_unique<engine::MemorySettingsBackend>(), engine.log());
    // The settings live in memory and start afresh at each boot, so a normal match must be marked
    // as past the tutorial before its scene loads.
    if (!tutorial) {
        match->settings_->SetInt("TutorialDone", 1);
    }
    match->advertising_ = std::make_unique<LoggedAdvertising>(engine.log());
    SceneRegistry::RegisterAll(engine,
                               GameServices{*match->records_, *match->settings_,
                                            *match->advertising_, match->sounds_.get()},
                               *match->content_);
    if (!engine.scenes().LoadScene(scene)) {
        error = std::string("no scene ") + scene;
        return nullptr;
    }
    // LoadScene() only requests the scene. Carrying the load out here means the caller gets a
    // loaded match before the first Step().
    engine.scenes().CarryOutPendingLoad(engine);
    engine.SetDrawEnabled(false);
    // The load above counts as the first match, whichever scene was asked for.
    match->matchesStarted_ = 1;
    return match;
}

void BenchMatch::StepAndReplay() {
    engine_->Step();
    // A popup that is already leaving is passed over, so it is not closed again on the following
    // frames.
    if (PrematchPopup* prematch = PrematchPopup::Instance();
        prematch != nullptr && !prematch->leaving()) {
        // As at the end of their closing animations: the tip, then the missions (play).
        for (Popup* top = Popup::Top(*engine_); top != nullptr; top = Popup::Top(*engine_)) {
            top->ClosePopup();
            top->gameObject().SetActive(false);
        }
    }
    // Without the loadPending() test, a load still waiting while the menu is active would be
    // requested again and the match counted twice.
    if (engine_->scenes().activeSceneName() == "MainMenu" && !engine_->scenes().loadPending()) {
        GameManager::Instance()->ChangeScene("Gameplay");
        ++matchesStarted_;
    }
}
