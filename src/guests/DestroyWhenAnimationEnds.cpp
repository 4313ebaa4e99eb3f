/*
 * Destroys its object on the animator's state-end event, listening only while enabled.
 */
#include "guests/DestroyWhenAnimationEnds.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

void DestroyWhenAnimationEnds::OnEnable() {
    // Without an animator, nothing here removes the object.
    if (engine::Animator* animator = GetComponent<engine::Animator>()) {
        end_ = animator->OnStateEnd().Subscribe(
            [this](const engine::Animator::StateInfo&) { engine().Destroy(gameObject()); });
    }
}

void DestroyWhenAnimationEnds::OnDisable() {
    end_.Reset();
}
