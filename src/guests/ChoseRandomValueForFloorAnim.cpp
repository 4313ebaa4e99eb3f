/*
 * Answers one named animation event by drawing a new clip number, and listens only while enabled.
 */
#include "guests/ChoseRandomValueForFloorAnim.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

void ChoseRandomValueForFloorAnim::OnEnable() {
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (animator == nullptr) {
        return;
    }
    events_ = animator->OnAnimationEvent().Subscribe([this, animator](std::string_view name) {
        if (name == stateEnteredEvent) {
            OnStateEnter(*animator, 0);
        }
    });
}

// Ends the calls into a lambda that holds plain pointers to this component and its animator, which
// it does not keep alive.
void ChoseRandomValueForFloorAnim::OnDisable() {
    events_.Reset();
}

void ChoseRandomValueForFloorAnim::OnStateEnter(engine::Animator& animator, int /*layer*/) {
    animator.SetInteger("RandomClip", engine().random().Range(0, clips));
}
