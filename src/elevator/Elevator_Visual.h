#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The elevator's animated look, on its art: the "Blend" parameter leans the car's
// animation with its vertical speed (0.5 standing, above it rising, below it falling), and
// the two cogs turn in opposite directions all the time.
class Elevator_Visual : public engine::Component {
public:
    engine::Animator* AnimationController = nullptr;
    engine::GameObject* LeftCog = nullptr;
    engine::GameObject* RightCog = nullptr;
    // Degrees per second.
    float CogSpeed = 0.0f;
    // Gain of the height change in "Blend".
    float w = 666.0f;
    // The height in the previous frame.
    float oldPosY = 0.0f;

    void Start() override;
    void Update() override;

private:
    static void Turn(engine::GameObject* cog, float degrees);
};
