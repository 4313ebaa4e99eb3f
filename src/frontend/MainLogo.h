#pragma once

#include "engine/core/Component.h"
#include "engine/coroutines/Task.h"
#include "engine/math/Vec3.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The title logo of the main menu: half a second in, the logo's and the building's
// animators get their "set" flag (the logo drops onto its place, the hotel lights up);
// from 0.7 s the two clouds drift in from the sides, each frame closing a fifth of the way
// to its resting place, 10 units in from where it started.
class MainLogo : public engine::Component {
public:
    engine::GameObject* cloudLeft = nullptr;
    engine::GameObject* cloudRight = nullptr;
    engine::GameObject* logo = nullptr;
    engine::Animator* anim = nullptr;
    engine::Animator* building = nullptr;

    void Start() override;
    void Update() override;

    static constexpr float setDelay = 0.5f;
    static constexpr float driftDelay = 0.7f;
    // Each frame a cloud moves to start + driftShare x (where it is + driftStep - start).
    static constexpr float driftShare = 0.8f;
    static constexpr float driftStep = 2.5f;

private:
    engine::Task Animate();

    engine::Vec3 cloudLeftStart_;
    engine::Vec3 cloudRightStart_;
    bool drifting_ = false;
};
