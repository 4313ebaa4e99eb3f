/*
 * Shows electricity on the elevator cabin while the object is enabled and tells subscribers when
 * it appears, ends, or the controls flip. Attach and Disable mirror each other in moving the
 * container to the cabin and back. The rider count decides the flipping only; it does not end the
 * animation here.
 */
#include "guests/special/ScientistGeneralAnimation.h"

#include "common/CabinView.h"
#include "common/Match.h"
#include "common/PoolManager.h"
#include "common/SceneInstance.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "run/GameManager.h"

// Shared by the whole class and created on first use, so subscribing needs no instance.
engine::Events<bool>& ScientistGeneralAnimation::OnElectricityShown() {
    static engine::Events<bool> shown;
    return shown;
}

engine::Events<bool>& ScientistGeneralAnimation::OnControlsFlipped() {
    static engine::Events<bool> flipped;
    return flipped;
}

ScientistGeneralAnimation* ScientistGeneralAnimation::Instance() {
    return SceneInstance<ScientistGeneralAnimation>::Get();
}

SpecialCharacterGeneralAnimation* ScientistGeneralAnimation::GetInstance() const {
    return Instance();
}

void ScientistGeneralAnimation::Awake() {
    if (GameManager* gameManager = GameManager::Instance()) {
        gameOver_ = gameManager->OnGameOver().Subscribe([this] { Disable(); });
    }
    if (!SceneInstance<ScientistGeneralAnimation>::Claim(*this)) {
        duplicate_ = true;
        // An extra object drops its subscription, or the end of the game would make it run Disable
        // too.
        gameOver_.Reset();
        return;
    }
    activeSpecialCharNumber = 0;
}

void ScientistGeneralAnimation::OnEnable() {
    if (!duplicate_) {
        Attach();
    }
}

void ScientistGeneralAnimation::OnDestroy() {
    SceneInstance<ScientistGeneralAnimation>::Release(*this);
}

void ScientistGeneralAnimation::Attach() {
    Match* match = Match::Instance();
    CabinView* cabin = match != nullptr ? match->Cabin() : nullptr;
    if (elevatorElectricityContainer != nullptr && cabin != nullptr) {
        elevatorElectricityContainer->SetParent(&cabin->CabinObject(), false);
        elevatorElectricityContainer->transform().SetLocalPosition(engine::Vec3::Zero());
        elevatorElectricityContainer->SetActive(true);
    }
    // Raised even when there is no cabin or container to show.
    OnElectricityShown().Raise(true);
    if (audioSource != nullptr) {
        audioSource->Play();
    }
}

void ScientistGeneralAnimation::ModifyActiveSpecialCharNumber(int change) {
    activeSpecialCharNumber += change;
    // Each rider flips the controls once more, so pairs cancel out: 1 rider flips them, 2 restore
    // them, 3 flip them again. The event is raised on every change of the count, also when the
    // result stays the same.
    OnControlsFlipped().Raise(activeSpecialCharNumber % 2 != 0);
}

void ScientistGeneralAnimation::Disable() {
    OnElectricityShown().Raise(false);
    if (audioSource != nullptr) {
        audioSource->Play();
    }
    if (elevatorElectricityContainer != nullptr) {
        // Moved back under this object before pooling; otherwise the container would stay behind
        // on the cabin.
        elevatorElectricityContainer->SetParent(&gameObject(), false);
        elevatorElectricityContainer->SetActive(false);
    }
    gameOver_.Reset();
    if (PoolManager* pool = PoolManager::Instance()) {
        pool->ObjectBackToPool(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}
