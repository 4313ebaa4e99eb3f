#include "scenes/LongLivedManagers.h"

#include "audio/GeneralAudioController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "match/GameManager.h"
#include "missions/Mission_Ctl.h"

void LongLivedManagers::Create(engine::Engine& engine, const GameServices& services) {
    // Roots of their own: surviving a scene change keeps an object's whole root.
    engine::GameObject& managerObject = engine.CreateGameObject("GameManager");
    GameManager& gameManager = managerObject.AddComponent<GameManager>(services);
    Mission_Ctl& missions = managerObject.AddComponent<Mission_Ctl>();
    if (GameManager::Instance() == &gameManager) {
        gameManager.mission_Ctl = &missions;
    }
    engine.CreateGameObject("GeneralAudioController")
        .AddComponent<GeneralAudioController>(services);
}
