/*
 * Forwards named animation events from the animator on the same object to Gacha_Ctl, so the clips
 * set the pace of the scene. Awake() subscribes and keeps the subscription in events_; without an
 * animator no event arrives here.
 */
#include "rooms/GachaAnimation.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "rooms/Gacha_Ctl.h"

void GachaAnimation::Awake() {
    if (auto* animator = GetComponent<engine::Animator>()) {
        events_ = animator->OnAnimationEvent().Subscribe(
            [this](std::string_view name) { OnAnimationEvent(name); });
    }
}

void GachaAnimation::OnAnimationEvent(std::string_view name) {
    // Handled ahead of the controller check because it needs only particleSystemGO, so the
    // particles work without a controller too.
    if (name == "EnableParticles") {
        if (particleSystemGO != nullptr) {
            particleSystemGO->SetActive(true);
        }
        return;
    }
    // From here on the known events call the controller, so without one they are dropped.
    if (gacha_Ctl == nullptr) {
        return;
    }
    if (name == "FinishedGachaAnim") {
        gacha_Ctl->GachaAnimationFinished();
    } else if (name == "FinishedLockAnim") {
        gacha_Ctl->LockAnimationFinished();
    } else if (name == "SetInfoPanelActive") {
        gacha_Ctl->SetInfoPanelActive();
    } else if (name == "EnableTapButton") {
        gacha_Ctl->EnableTapButton();
    } else if (name == "PlayGachaAudio") {
        gacha_Ctl->PlayGachaAudio();
    } else if (name == "PlayUnlockAudios") {
        gacha_Ctl->PlayUnlockAudios();
    } else if (name == "DisableTapButton") {
        gacha_Ctl->DisableTapButton();
    } else {
        engine().log().Warning("GachaAnimation on '" + gameObject().name() +
                               "': no step for the animation event '" + std::string(name) + "'");
    }
}
