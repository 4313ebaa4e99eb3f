#pragma once

#include "common/GameServices.h"

namespace engine {
class GameObject;
class Templates;
}  // namespace engine

class SceneContent;

// The screens of layouts/MatchScreens.json: registers the templates of the pause screen
// ("Popups/Popup.Pause"), the result screen ("Popups/Popup.ResultScreen"), the tips
// ("Popups/LoadingScreens/<tip>") and the loading spinner ("Popups/LoadingPopup"), and builds
// a scene's black cover with its SceneFader.
class PopupScreens {
public:
    static void Register(engine::Templates& templates, const GameServices& services,
                         const SceneContent& content);
    // The cover on a canvas of its own under `sceneRoot`.
    static void BuildFader(engine::GameObject& sceneRoot, const SceneContent& content);
};
