#include "scenes/LongLivedManagers.h"

#include <stdexcept>
#include <string>

#include "analytics/AnalyticsManager.h"
#include "analytics/ErrorManager.h"
#include "audio/GeneralAudioController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "frontend/FrameStatsOverlay.h"
#include "frontend/Review_Ctl.h"
#include "missions/Mission_Ctl.h"
#include "progress/VideoAdsManager.h"
#include "records/TuningRecords.h"
#include "run/GameManager.h"

void LongLivedManagers::Create(engine::Engine& engine, const GameServices& services) {
    engine.CreateGameObject("ErrorManager").AddComponent<ErrorManager>().supportEmail =
        services.records.GameManager().supportEmail;
    // Roots of their own: surviving a scene change keeps an object's whole root.
    engine::GameObject& managerObject = engine.CreateGameObject("GameManager");
    GameManager& gameManager = managerObject.AddComponent<GameManager>(services);
    // Only the run's game manager gets one: the mission controller checks the saved
    // missions as it is made.
    if (GameManager::Instance() == &gameManager) {
        gameManager.mission_Ctl =
            &managerObject.AddComponent<Mission_Ctl>(*services.records.GameManager().gameVars);
    }
    engine.CreateGameObject("GeneralAudioController")
        .AddComponent<GeneralAudioController>(services);
    engine.CreateGameObject("VideoAdsManager").AddComponent<VideoAdsManager>(services.adsMediator);
    AnalyticsManager::Instance(engine);
    engine.CreateGameObject("Review_Ctl").AddComponent<Review_Ctl>(services.settings);
    // A developer's tool: a player's build has none, so F3 does nothing there.
    if (engine.application().isDevelopmentBuild() && FrameStatsOverlay::Instance() == nullptr) {
        const engine::Template* overlay = engine.templates().Find(FrameStatsOverlay::resourcePath);
        // The game's own template: only a scene registry that forgot it can miss it.
        if (overlay == nullptr) {
            throw std::logic_error(std::string("no template registered at ") +
                                   FrameStatsOverlay::resourcePath);
        }
        engine.Instantiate(*overlay).SetActive(true);
    }
}
