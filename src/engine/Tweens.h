#pragma once

namespace engine {

class GameObject;

// The tween runner; advanced once per frame before LateUpdate.
class Tweens {
public:
    void Step(float deltaTime, float unscaledDeltaTime);
    // Kills every tween whose target is this object or one of its components.
    void KillTargetsOf(const GameObject& object);
};

}  // namespace engine
