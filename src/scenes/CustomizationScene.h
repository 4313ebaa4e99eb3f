#pragma once

#include "common/GameServices.h"

namespace engine {
class GameObject;
}  // namespace engine

class SceneContent;

// Builds the "CustomizationMenu" scene (layouts/Customization.json with the match's hotel of
// layouts/Gameplay.json): the night sky and the shade the camera's zoom darkens it with, the
// building with a button on each floor, the closed front, the camera with its zoom, and the
// screen with the back button and the way to the gacha. The room chooser it opens is one of
// the RoomScreens.
class CustomizationScene {
public:
    static void Build(engine::GameObject& root, const GameServices& services,
                      const SceneContent& content);
};
