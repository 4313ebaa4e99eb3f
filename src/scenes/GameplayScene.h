#pragma once

#include "common/GameServices.h"

namespace engine {
class GameObject;
}

class SceneContent;

// Builds the "Gameplay" scene under its root from the match layout: the match controller
// with its HUD and input, the pool, the building with its five floors and their points and
// door pictures, the elevator car with its cabin, door, rating picture and status icon
// holders, and the camera with the area it frames. Every scene-assigned field of the
// match's controllers is filled here, before the first frame; the controllers set
// themselves up when the scene starts.
class GameplayScene {
public:
    static void Build(engine::GameObject& root, const GameServices& services,
                      const SceneContent& content);
};
