#include "frontend/DevManager.h"

#include <string>

#include "analytics/AnalyticsManager.h"
#include "engine/core/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "frontend/Review_Ctl.h"
#include "progress/PlayerDataManager.h"
#include "run/GameManager.h"

void DevManager::ClearAllData(engine::Engine& engine, engine::SettingsStore& settings) {
    settings.DeleteAll();
    // At once, so that nothing can write the old record back before the reload.
    if (PlayerDataManager::IsOpen()) {
        PlayerDataManager::ClearData();
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance(engine)) {
        analytics->DebugClearUserData();
    }
    // Destroyed at the end of this frame, before the scene loads again and makes new ones.
    if (GameManager* gameManager = GameManager::Instance()) {
        engine.Destroy(gameManager->gameObject());
    }
    if (Review_Ctl* review = Review_Ctl::Instance()) {
        engine.Destroy(review->gameObject());
    }
    std::string scene(engine.scenes().activeSceneName());
    engine.log().Info("Developer: every stored value is cleared; loading " + scene + " again");
    engine.scenes().LoadScene(scene);
}
