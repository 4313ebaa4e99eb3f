#pragma once

#include "common/GameServices.h"

namespace engine {
class Templates;
}  // namespace engine

class SceneContent;

// The templates of the rooms' screens: the customization's room chooser
// ("Popups/Popup.Customize2", layouts/Customization.json) and the room catalogue
// ("Popups/Screen.Catalogue2", layouts/Catalogue.json) with the entry it makes for each room,
// and the page dot each of them makes.
class RoomScreens {
public:
    static void Register(engine::Templates& templates, const GameServices& services,
                         const SceneContent& content);
};
