#pragma once

#include "common/GameServices.h"

namespace engine {
class Templates;
}  // namespace engine

class SceneContent;

// The shop's template ("Popups/Popup.Shop", layouts/Shop.json): the card with its five packs,
// their words and numbers written from the layout, and the line that says this build sells
// nothing.
class ShopScreens {
public:
    static void Register(engine::Templates& templates, const GameServices& services,
                         const SceneContent& content);
};
