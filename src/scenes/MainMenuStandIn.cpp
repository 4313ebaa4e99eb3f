#include "scenes/MainMenuStandIn.h"

#include "engine/core/Engine.h"
#include "run/GameManager.h"

void MainMenuStandIn::Awake() {
    // At the start of a frame the draw list still shows the frame before, and a scene
    // asked for now is there at the end of this frame, as one asked for between frames.
    frameStart_ = engine().OnFrameStart().Subscribe([this] { OnFrameStart(); });
}

void MainMenuStandIn::OnFrameStart() {
    engine::Engine& engine = this->engine();
    engine::SceneManager& scenes = engine.scenes();
    const engine::DrawList& drawn = engine.drawList();
    // The first frame of the run has no frame before it to have shown the menu.
    if (engine.time().frameCount() == 0 || scenes.activeSceneName() != "MainMenu" ||
        scenes.loadPending() || drawn.view() || !drawn.ui().empty()) {
        return;
    }
    if (GameManager* manager = GameManager::Instance()) {
        manager->ChangeScene("Gameplay");
    } else {
        scenes.LoadScene("Gameplay");
    }
}
