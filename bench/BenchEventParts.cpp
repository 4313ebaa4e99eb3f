/*
 * Loads the pictures and tuning records into members, registers the event templates with the
 * match's engine, and builds the scene parts both at once and on later loads of the gameplay
 * scene.
 */
#include "BenchEventParts.h"

#include "BenchMatch.h"
#include "match/Gameplay_Ctl.h"
#include "scenes/EventSceneParts.h"
#include "scenes/EventTemplates.h"

std::optional<std::string> BenchEventParts::AddTo(BenchMatch& match) {
    engine::Engine& engine = match.engine();
    resources_ = std::make_unique<engine::Resources>(BELLHOP_ASSETS_DIR);
    engine::Result<SceneContent> content = SceneContent::Load(*resources_);
    if (!content) {
        return content.Error();
    }
    content_.emplace(std::move(content).Value());
    engine::Result<TuningRecords> records = TuningRecords::Load(*resources_, engine.templates());
    if (!records) {
        return records.Error();
    }
    records_.emplace(std::move(records).Value());
    EventTemplates::Register(engine.templates(), *content_, match.sounds());
    // Boot() has already carried out its scene load, so the subscription below would miss that
    // match.
    if (Gameplay_Ctl* playing = Gameplay_Ctl::Instance()) {
        EventSceneParts::Build(*playing, *records_);
    }
    // The callback captures this and reads records_, so it depends on this object staying at its
    // address.
    sceneLoaded_ = engine.scenes().OnSceneLoaded().Subscribe([this](const std::string& scene) {
        Gameplay_Ctl* playing = Gameplay_Ctl::Instance();
        if (scene == "Gameplay" && playing != nullptr) {
            EventSceneParts::Build(*playing, *records_);
        }
    });
    return std::nullopt;
}
