#pragma once

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

// Stands in for the main menu's play button while the menu has no screen of its own. The
// scene registry puts it on "MainMenu" in a run with a player at the controls (a person at
// the window, or the built-in player): at the start of every frame after a frame in which
// the menu drew nothing, it starts a match through the game manager, as pressing play
// would. So the default start leads into a match, and so does the end of every match.
// A run without a player (a headless run, a window's test script) stays on the menu.
//
// The main menu replaces this component, and with it the parameter of
// SceneRegistry::RegisterAll that asks for it.
class MainMenuStandIn final : public engine::Component {
public:
    void Awake() override;

private:
    void OnFrameStart();

    engine::Subscription frameStart_;
};
