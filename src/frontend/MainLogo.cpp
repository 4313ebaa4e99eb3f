/*
 * Starts the logo's animations after a delay, then lets two clouds drift. Start records where the
 * clouds stand before it starts the Animate coroutine, which later sets the flag that lets Update
 * move them relative to those positions.
 */
#include "frontend/MainLogo.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void MainLogo::Start() {
    if (cloudLeft != nullptr) {
        cloudLeftStart_ = cloudLeft->transform().position();
    }
    if (cloudRight != nullptr) {
        cloudRightStart_ = cloudRight->transform().position();
    }
    StartCoroutine(Animate());
}

engine::Task MainLogo::Animate() {
    co_await engine::WaitForSeconds{setDelay};
    for (engine::Animator* animator : {anim, building}) {
        if (animator != nullptr) {
            animator->SetBool("set", true);
        }
    }
    // The first wait has already passed, so 0.7 - 0.5 leaves 0.2 s.
    co_await engine::WaitForSeconds{driftDelay - setDelay};
    drifting_ = true;
}

void MainLogo::Update() {
    if (!drifting_) {
        return;
    }
    // From offset 0 the left cloud moves to (0 + 2.5) x 0.8 = 2, then 3.6, then 4.88, and settles
    // towards 10, where (10 + 2.5) x 0.8 gives 10 again. The right cloud mirrors this towards -10.
    const engine::Vec3 step{driftStep, 0.0f, 0.0f};
    if (cloudLeft != nullptr) {
        engine::Transform& cloud = cloudLeft->transform();
        cloud.SetPosition(cloudLeftStart_ +
                          (cloud.position() + step - cloudLeftStart_) * driftShare);
    }
    if (cloudRight != nullptr) {
        engine::Transform& cloud = cloudRight->transform();
        cloud.SetPosition(cloudRightStart_ +
                          (cloud.position() - step - cloudRightStart_) * driftShare);
    }
}
