#pragma once

#include "common/GameServices.h"

namespace engine {
class Templates;
}  // namespace engine

class SceneContent;

// Registers the templates of the main menu's settings screen ("Popups/Popup.Settings") and
// credits ("Popups/Popup.Credits"), laid out by layouts/SettingsScreens.json in the menus'
// frame: a dimmed backdrop over the whole screen, the cream card with its title plate, the
// round close button, pill buttons, and the pop-in and "Out" of the pop-up animator. Every
// button clicks and every pop-up speaks as it comes in and sounds as it leaves (from
// `services.sounds`; silent without). The screens have no canvas of their own: they draw in
// the screen layer they are put under. `content` must outlive every screen.
class SettingsScreens {
public:
    static void Register(engine::Templates& templates, const GameServices& services,
                         const SceneContent& content);
};
