#pragma once

#include "common/GameServices.h"

namespace engine {
class GameObject;
}

class SceneContent;

// Builds the "MainMenu" scene under its root, as layouts/MainMenu.json lays it out: the
// night view of the hotel with its drifting clouds (MainLogo), the title logo, the intro's
// timeline (FunctionsToCallFromIntroAC), the menu (MainMenu_UI_Ctl) with its mission panel,
// and the black cover of scene changes. The long-lived managers are made before it.
class MainMenuScene {
public:
    static void Build(engine::GameObject& root, const GameServices& services,
                      const SceneContent& content);
};
