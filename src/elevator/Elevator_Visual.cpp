/*
 * Each frame turns the car's height change into an animation blend value and spins two cogs; Start
 * records the first height, and each Update leaves its own for the next to compare with.
 */
#include "elevator/Elevator_Visual.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Elevator_Visual::Start() {
    oldPosY = transform().position().y;
}

void Elevator_Visual::Update() {
    float dt = engine().time().deltaTime();
    float height = transform().position().y;
    if (AnimationController != nullptr) {
        AnimationController->SetFloat("Blend", (height - oldPosY) * dt * w + 0.5f);
    }
    // The opposite signs make the cogs counter-rotate; Turn skips one that is not set.
    Turn(LeftCog, -CogSpeed * dt);
    Turn(RightCog, CogSpeed * dt);
    oldPosY = height;
}

void Elevator_Visual::Turn(engine::GameObject* cog, float degrees) {
    if (cog == nullptr) {
        return;
    }
    engine::Vec3 angles = cog->transform().localEulerAngles();
    angles.z += degrees;
    cog->transform().SetLocalEulerAngles(angles);
}
