#include "guests/special/ScientistGeneralAnimation.h"

#include "common/SceneInstance.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "match/GameManager.h"
#include "match/Gameplay_Ctl.h"
#include "match/PoolManager.h"
#include "match/UI_Ctl.h"

namespace {

UI_Ctl* Hud() {
    Gameplay_Ctl* match = Gameplay_Ctl::Instance();
    return match != nullptr ? match->uI_Ctl : nullptr;
}

}  // namespace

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
    Gameplay_Ctl* match = Gameplay_Ctl::Instance();
    if (elevatorElectricityContainer != nullptr && match != nullptr &&
        match->elevator_Ctl != nullptr) {
        elevatorElectricityContainer->SetParent(&match->elevator_Ctl->gameObject(), false);
        elevatorElectricityContainer->transform().SetLocalPosition(engine::Vec3::Zero());
        elevatorElectricityContainer->SetActive(true);
    }
    if (UI_Ctl* hud = Hud()) {
        hud->EnableScientistVisual();
    }
    if (audioSource != nullptr) {
        audioSource->Play();
    }
}

void ScientistGeneralAnimation::ModifyActiveSpecialCharNumber(int change) {
    activeSpecialCharNumber += change;
    UI_Ctl* hud = Hud();
    if (hud == nullptr) {
        return;
    }
    if (activeSpecialCharNumber % 2 != 0) {
        hud->FlipButtonRotationUpsideDown();
    } else {
        hud->FlipButtonRotationToNormal();
    }
}

void ScientistGeneralAnimation::Disable() {
    if (UI_Ctl* hud = Hud()) {
        hud->DisableScientistVisual();
    }
    if (audioSource != nullptr) {
        audioSource->Play();
    }
    if (elevatorElectricityContainer != nullptr) {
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
