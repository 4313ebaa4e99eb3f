#include "scenes/LongLivedManagers.h"

#include "analytics/AnalyticsManager.h"
#include "analytics/ErrorManager.h"
#include "audio/GeneralAudioController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "frontend/Review_Ctl.h"
#include "missions/Mission_Ctl.h"
#include "records/TuningRecords.h"
#include "run/GameManager.h"

void LongLivedManagers::Create(engine::Engine& engine, const GameServices& services) {
    engine.CreateGameObject("ErrorManager").AddComponent<ErrorManager>().supportEmail =
        services.records.GameManager().supportEmail;
    // Roots of their own: surviving a scene change keeps an object's whole root.
    engine::GameObject& managerObject = engine.CreateGameObject("GameManager");
    GameManager& gameManager = managerObject.AddComponent<GameManager>(services);
    Mission_Ctl& missions = managerObject.AddComponent<Mission_Ctl>();
    if (GameManager::Instance() == &gameManager) {
        gameManager.mission_Ctl = &missions;
    }
    engine.CreateGameObject("GeneralAudioController")
        .AddComponent<GeneralAudioController>(services);
    AnalyticsManager::Instance(engine);
    engine.CreateGameObject("Review_Ctl").AddComponent<Review_Ctl>(services.settings);
}
