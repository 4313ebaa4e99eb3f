#pragma once

#include "common/GameServices.h"

namespace engine {
class GameObject;
}

class SceneContent;

// Builds the "GachaScene" scene under its root from layouts/Gacha.json: the camera and the
// room, the prize machine with its animator, the padlock holding the prize capsule, the
// screen (balance, price, pull and back buttons, the tap area, the reveal), the black cover
// and the machine's sounds, all wired to the scene's Gacha_Ctl.
class GachaScene {
public:
    static void Build(engine::GameObject& root, const GameServices& services,
                      const SceneContent& content);
};
