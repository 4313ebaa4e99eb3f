/*
 * Puts a booster on the elevator cabin and drives its animator from the direction held. Enabling
 * the object attaches the booster, Update fires a trigger when the shown direction changes, and
 * Disable plays the end before everything goes back. `lastDirection` links these steps and has to
 * match what the animator shows.
 */
#include "guests/special/RepairmanGeneralAnimation.h"

#include "common/CabinView.h"
#include "common/Match.h"
#include "common/PoolManager.h"
#include "common/SceneInstance.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

RepairmanGeneralAnimation* RepairmanGeneralAnimation::Instance() {
    return SceneInstance<RepairmanGeneralAnimation>::Get();
}

SpecialCharacterGeneralAnimation* RepairmanGeneralAnimation::GetInstance() const {
    return Instance();
}

void RepairmanGeneralAnimation::Awake() {
    if (!SceneInstance<RepairmanGeneralAnimation>::Claim(*this)) {
        // Remembered because the other callbacks still come to an extra object, which must not
        // touch the cabin.
        duplicate_ = true;
        return;
    }
    activeSpecialCharNumber = 0;
}

void RepairmanGeneralAnimation::OnEnable() {
    if (!duplicate_) {
        Attach();
    }
}

void RepairmanGeneralAnimation::OnDestroy() {
    SceneInstance<RepairmanGeneralAnimation>::Release(*this);
}

void RepairmanGeneralAnimation::Attach() {
    // The booster's animation starts over idle, so the direction it shows does too.
    lastDirection = Direction::NoDirection;
    Match* match = Match::Instance();
    CabinView* cabin = match != nullptr ? match->Cabin() : nullptr;
    if (elevatorBoostContainer != nullptr && cabin != nullptr) {
        // The booster leaves this object's hierarchy here, so DisableSequence has to fetch it
        // back.
        elevatorBoostContainer->SetParent(&cabin->CabinObject(), false);
        elevatorBoostContainer->transform().SetLocalPosition(engine::Vec3::Zero());
        elevatorBoostContainer->SetActive(true);
    }
}

void RepairmanGeneralAnimation::ModifyActiveSpecialCharNumber(int change) {
    activeSpecialCharNumber += change;
}

void RepairmanGeneralAnimation::Update() {
    Match* match = Match::Instance();
    const CabinView* cabin = match != nullptr ? match->Cabin() : nullptr;
    if (duplicate_ || elevatorBoostAC == nullptr || cabin == nullptr) {
        return;
    }
    Direction held = cabin->HeldDirection();
    if (held == Direction::NoDirection) {
        // Idle is set once, on the change from driven to not driven, rather than every frame.
        if (lastDirection != Direction::NoDirection) {
            elevatorBoostAC->SetBool("Idle", true);
            lastDirection = Direction::NoDirection;
        }
        return;
    }
    // The car goes the way held unless the riders' factor turns it.
    bool turned = cabin->DirectionModifier() != 1.0f;
    // A turned car swaps the two directions: Up held with factor 1 shows Up, Up held with -1 shows
    // Down, and Down held with -1 shows Up.
    Direction shown = (held == Direction::Up) != turned ? Direction::Up : Direction::Down;
    // Without this check the trigger would be set again each frame the direction is held.
    if (shown == lastDirection) {
        return;
    }
    elevatorBoostAC->SetBool("Idle", false);
    elevatorBoostAC->SetTrigger(shown == Direction::Up ? "Up" : "Down");
    lastDirection = shown;
}

void RepairmanGeneralAnimation::Disable() {
    StartCoroutine(DisableSequence());
}

engine::Task RepairmanGeneralAnimation::DisableSequence() {
    if (elevatorBoostAC != nullptr) {
        elevatorBoostAC->SetBool("Idle", false);
        elevatorBoostAC->SetTrigger("End");
    }
    // Riders can still be counted during this wait, so the count is read only afterwards.
    co_await engine::WaitForSeconds{endTime};
    // A RepairMan who boarded during the booster's end rides with it: it stays on the cabin
    // and shows his travel as soon as he is driven.
    if (activeSpecialCharNumber > 0) {
        lastDirection = Direction::NoDirection;
        co_return;
    }
    if (elevatorBoostContainer != nullptr) {
        // Taken off the cabin first, so that the booster goes to the pool with its owner and is
        // ready for the next Attach.
        elevatorBoostContainer->SetParent(&gameObject(), false);
        elevatorBoostContainer->SetActive(false);
    }
    if (PoolManager* pool = PoolManager::Instance()) {
        pool->ObjectBackToPool(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}
