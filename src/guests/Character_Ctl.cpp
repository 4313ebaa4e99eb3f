/*
 * Walks a guest along x towards one target at a time and decides at each arrival what happens
 * next. Setup resets a reused guest, and the setters then give it a floor and a target. Update
 * moves it and, once it stands on the target, calls ArriveAtTarget, which starts the delivery,
 * returns the guest to the pool or lets it stand in the queue or cabin. SetDestinationPosition
 * ties draw order, running animation and dust to the target. Awake must run before Setup, which
 * already uses the scales recorded there.
 */
#include "guests/Character_Ctl.h"

#include <cmath>
#include <string>

#include "common/CabinView.h"
#include "common/Match.h"
#include "common/PoolManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tweens/TweenTargets.h"
#include "guests/Floor_Ctl.h"
#include "guests/MeshLayerOrder.h"
#include "guests/special/CharacterAnim_Ctl.h"
#include "guests/special/CharacterArtOrder.h"
#include "records/CharacterSO.h"

namespace {

// The bubble is shown once the guest has stepped this close to its entry point's right.
constexpr float bubbleShowMargin = 0.1f;
constexpr float bubblePopDuration = 0.3f;
constexpr float deliveryPayDelay = 1.0f;
// Coin and confetti effects appear this far above the art.
constexpr engine::Vec3 effectRaise{0.0f, 0.3f, 0.0f};

// Without a match this is false, so guests still walk where no match exists.
bool MatchOver() {
    Match* match = Match::Instance();
    return match != nullptr && match->IsOver();
}

}  // namespace

// Records the authored scales and sorting orders before anything changes them; later code works
// from these values and not from the current ones.
void Character_Ctl::Awake() {
    if (floorText != nullptr) {
        floorTextMeshLayerOrder_ = floorText->GetComponent<MeshLayerOrder>();
        floorTextStartScale_ = floorText->transform().localScale();
    }
    if (bubble != nullptr) {
        bubbleStartingSortingOrder_ = bubble->sortingOrder();
        bubbleStartScale_ = bubble->transform().localScale();
    }
    // One order above the bubble, so the number is drawn over it.
    floorTextStartingLayer_ = bubbleStartingSortingOrder_ + 1;
    if (art != nullptr) {
        boxCollider2D_ = art->GetComponent<engine::BoxCollider2D>();
        rigidbody2D_ = art->GetComponent<engine::Rigidbody2D>();
    }
    if (artLegLeft != nullptr) {
        artLegsStartingLayer_ = artLegLeft->sortingOrder();
    }
    if (artBody != nullptr) {
        artBodyStartingLayer_ = artBody->sortingOrder();
    }
}

// Needs `character` and its baseStatsSO to be set, as both are read without a check.
void Character_Ctl::Setup(Floor_Ctl& origin) {
    gameObject().SetName(character->charClass);
    charClass = character->charClass;
    positions = character->positions;
    weightMod = character->weightMod;
    elevatorDirMod = character->elevatorDirectionMod;
    speed = character->baseStatsSO->speed;
    baseScore = character->baseStatsSO->baseScore;
    matchedScore = character->baseStatsSO->matchedScore;
    familyScore = character->baseStatsSO->familyScore;

    SetOrigin(origin);

    waveOnQueueMade_ = false;
    groupBonus = false;
    familyBonus = false;
    robbed = false;
    gotIntoElevator = false;
    destinationVisualSet_ = false;
    if (statusSpriteR != nullptr) {
        statusSpriteR->SetSprite(nullptr);
        statusSpriteR->SetEnabled(false);
    }

    animator = art != nullptr ? art->GetComponent<engine::Animator>() : nullptr;

    if (floorText != nullptr) {
        floorText->transform().SetLocalScale(engine::Vec3::Zero());
    }
    if (bubble != nullptr) {
        bubble->transform().SetLocalScale(engine::Vec3::Zero());
        bubble->SetEnabled(true);
    }
    // A guest taken by the clean-floor sweep had its box switched on; it must start its next life
    // with it off.
    SetEnabledCollisionTrigger(false);
    LookRight();
    // A guest taken from its queue mid-wave (the clean-floor sweep) kept its tilt.
    if (art != nullptr) {
        art->transform().SetLocalEulerAngles(engine::Vec3::Zero());
    }

    // The look is drawn anew for each life. The check for an empty list matters because the drawn
    // number is used directly as an index.
    if (!character->isSpecialChar && !character->charsArtList.empty()) {
        int count = static_cast<int>(character->charsArtList.size());
        const CharacterArtSO* look = character->charsArtList[engine().random().Range(0, count)];
        if (artBody != nullptr) {
            artBody->SetSprite(look->body);
        }
        if (artLegLeft != nullptr) {
            artLegLeft->SetSprite(look->legLeft);
        }
        if (artLegRight != nullptr) {
            artLegRight->SetSprite(look->legRigth);
        }
    }
}

// Also moves the guest to the floor's entry point at once, without walking.
void Character_Ctl::SetOrigin(Floor_Ctl& floor) {
    originFloor = &floor;
    currentFloor = &floor;
    transform().SetPosition(floor.entryPoint->position());
}

void Character_Ctl::SetDestinationFloor(Floor_Ctl* floor, bool changeParent) {
    destinationFloor = floor;
    // A null floor leaves the guest under its present parent.
    if (changeParent && floor != nullptr) {
        gameObject().SetParent(&floor->gameObject());
    }
}

void Character_Ctl::SetStartingDestinationFloor(Floor_Ctl* floor) {
    startingDestinationFloor = floor;
}

void Character_Ctl::SetDestinationFloorVisual(Floor_Ctl* floor, bool justText) {
    if (floorText == nullptr) {
        return;
    }
    floorText->SetText(floor == nullptr ? std::string("?") : std::to_string(floor->floorNumber));
    // The scale is left alone here, so new text on a bubble already shown does not pop again.
    if (justText) {
        return;
    }
    // Reduced motion: the bubble is there at once instead of popping up.
    float popTime = engine().presentation().reducedMotion() ? 0.0f : bubblePopDuration;
    engine::ScaleTo(floorText->transform(), floorTextStartScale_, popTime)
        .SetEase(engine::Ease::OutBack);
    if (bubble != nullptr) {
        engine::ScaleTo(bubble->transform(), bubbleStartScale_, popTime)
            .SetEase(engine::Ease::OutBack);
    }
}

void Character_Ctl::HideFloorDestinationVisual() {
    if (bubble != nullptr) {
        bubble->gameObject().SetActive(false);
    }
}

// Draw order, animation and dust all follow from the target, so writing destinationPos directly
// would leave them out of step. A real target must not be exactly the zero vector, since that
// reads as standing.
void Character_Ctl::SetDestinationPosition(engine::Vec3 p) {
    // Guests and the floors and cabin that carry them are unrotated and of unit scale, so
    // the target given is already a world position.
    destinationPos = p;
    bool standing = p == engine::Vec3::Zero();
    if (standing) {
        MoveArtBack();
    } else {
        MoveArtFront();
    }
    if (animator != nullptr) {
        animator->SetBool("Running", !standing);
    }
    SetEmitDustEnabled(!standing);
}

bool Character_Ctl::ArrivedToDestination() const {
    // Exact equality is enough because the walk ends on the target itself and not merely near it.
    return transform().position().x == destinationPos.x;
}

bool Character_Ctl::IsAtDestination() const {
    return destinationPos == engine::Vec3::Zero();
}

bool Character_Ctl::IsAtElevator() const {
    Match* match = Match::Instance();
    const CabinView* cabin = match != nullptr ? match->Cabin() : nullptr;
    const engine::GameObject* door = cabin != nullptr ? cabin->Door() : nullptr;
    if (door == nullptr) {
        return false;
    }
    return transform().position().x > door->transform().position().x;
}

void Character_Ctl::Update() {
    // Any time scale other than 1 holds the guest still, not just a scale of zero.
    if (IsAtDestination() || MatchOver() || engine().time().timeScale() != 1.0f) {
        return;
    }
    engine::Vec3 here = transform().position();
    // With the entry point at x = -3, this holds once the guest is right of -3.1. The flag lets
    // the bubble pop up once per life.
    if (!destinationVisualSet_ &&
        originFloor->entryPoint->position().x < here.x + bubbleShowMargin) {
        destinationVisualSet_ = true;
        SetDestinationFloorVisual(destinationFloor, false);
    }
    // Only x is walked; y and z come from the present position, so a target at another height does
    // not lift the guest off its floor.
    engine::Vec3 target{destinationPos.x, here.y, here.z};
    if (here.x != target.x) {
        // Scaling by the frame time keeps the pace independent of the frame rate: speed 2 over
        // 0.02 s gives a step of 0.04.
        float step = speed * engine().time().deltaTime();
        transform().SetPosition(engine::Vec3::MoveTowards(here, target, step));
        // Arrival is handled in the next Update that runs, not in the frame of the last step.
        return;
    }
    ArriveAtTarget();
}

void Character_Ctl::ArriveAtTarget() {
    engine::Vec3 entry = currentFloor->entryPoint->position();
    // First arrival on the destination floor. CharGotOut then makes the entry point the target, so
    // the second part of this test fails on the next arrival and the guest goes to the pool
    // instead of being delivered twice.
    if (destinationFloor == currentFloor && destinationPos != entry) {
        StartCoroutine(CharGotOut());
        return;
    }
    // Reached after a delivery, and by any other guest sent back to its entry point.
    if (destinationPos.x == entry.x) {
        BackToPool();
        return;
    }
    // Clearing the target stops Update from running the arrival again every frame.
    SetDestinationPosition(engine::Vec3::Zero());
    // The first queue position is the border: if it is at x = 1.5, a guest at 2.0 counts as in the
    // cabin and one at 1.5 as queuing. A floor without positions counts its guests as queuing.
    bool inElevator = !currentFloor->positions.empty() &&
                      transform().position().x > currentFloor->positions[0].position.x;
    if (animator != nullptr) {
        animator->SetBool("InElevator", inElevator);
        animator->SetBool("Running", false);
    }
    if (inElevator) {
        LookLeft();
        return;
    }
    LookRight();
    // Moving up in the queue brings the guest here again; the flag keeps it from waving each time.
    if (!waveOnQueueMade_) {
        currentFloor->MakeWave(*this);
        waveOnQueueMade_ = true;
    }
}

// Bonuses replace the base score and add up with each other: with base 10, matched 20 and family
// 30, the result is 10 for none, 20 for group, 30 for family and 50 for both.
int Character_Ctl::DeliveryScore() const {
    if (groupBonus) {
        return familyBonus ? matchedScore + familyScore : matchedScore;
    }
    return familyBonus ? familyScore : baseScore;
}

engine::Task Character_Ctl::CharGotOut() {
    // Set before anything else, so Update walks the guest out while this coroutine waits for the
    // payment.
    SetDestinationPosition(currentFloor->entryPoint->position());
    if (bubble != nullptr) {
        bubble->SetEnabled(false);
    }
    if (floorText != nullptr) {
        floorText->transform().SetLocalScale(engine::Vec3::Zero());
    }
    // A delivery happens only in a match; without one, or without its elevator, the guest
    // walks off unpaid.
    Match* match = Match::Instance();
    const CabinView* cabin = match != nullptr ? match->Cabin() : nullptr;
    if (cabin == nullptr) {
        co_return;
    }
    PoolManager* pool = PoolManager::Instance();
    int coins = 0;
    // A robbed guest skips the score, the confetti and the wait, but is still reported below with
    // 0 coins.
    if (!robbed) {
        int floorScore = DeliveryScore() * currentFloor->points;
        float multiplier = cabin->StopMultiplier();
        // Fractions are dropped: a score of 25 on a floor with 3 points and a multiplier of 1.5
        // gives 112.5, so 112 coins. This is worked out before the wait, so a multiplier that
        // changes during that second has no effect.
        coins = static_cast<int>(std::floor(multiplier * static_cast<float>(floorScore)));
        if ((groupBonus || familyBonus) && confettiParticle != nullptr && pool != nullptr) {
            engine::GameObject& confetti = pool->InstantiatePooled(
                *confettiParticle, art->transform().position() + effectRaise, engine::Vec3::Zero(),
                &gameObject());
            confetti.SetActive(true);
        }
        co_await engine::WaitForSeconds{deliveryPayDelay};
    }
    // The match may have gone during the wait.
    match = Match::Instance();
    if (match == nullptr || match->IsOver()) {
        co_return;
    }
    if (!robbed && coinParticle != nullptr && pool != nullptr) {
        // Unlike the confetti, the coin effect is not made a child of the guest, so it does not
        // follow the guest out.
        pool->InstantiatePooled(*coinParticle, art->transform().position() + effectRaise,
                                engine::Vec3::Zero())
            .SetActive(true);
    }
    // The match counts the delivery and adds the coins (Floor_Ctl::OnGuestDelivered).
    currentFloor->OnGuestDelivered().Raise(*this, coins);
}

void Character_Ctl::BackToPool() {
    if (floorText != nullptr) {
        // Emptied so that the guest does not begin its next life with the old number.
        floorText->SetText("");
    }
    PoolManager* pool = PoolManager::Instance();
    // A delivery's confetti rides along as a child; left there, it would sleep with the
    // guest, out of the pool's reach, and burst again on the guest's next life.
    if (pool != nullptr && confettiParticle != nullptr) {
        // Counts down because handing a child back may take it out of this list; going up, the
        // child after it would be skipped. Testing before the decrement also makes zero children
        // work with the unsigned index.
        for (size_t i = gameObject().ChildCount(); i-- > 0;) {
            engine::GameObject& child = gameObject().GetChild(i);
            if (child.sourceTemplate() == confettiParticle) {
                pool->ObjectBackToPool(child);
            }
        }
    }
    gameObject().SetActive(false);
    // Without a pool the guest is only hidden and keeps its parent.
    if (pool != nullptr) {
        gameObject().SetParent(pool->poolContainer);
    }
}

// CharGotOut reads the bonus flags as the guest steps out, so a bonus given later does not change
// the pay.
void Character_Ctl::SetGroupBonus() {
    groupBonus = true;
    if (animator != nullptr) {
        animator->SetTrigger("Happy");
    }
}

void Character_Ctl::SetFamilyBonus() {
    familyBonus = true;
    if (animator != nullptr) {
        animator->SetTrigger("Happy");
    }
}

void Character_Ctl::SetRobbed(const engine::Sprite* status) {
    robbed = true;
    if (statusSpriteR != nullptr) {
        statusSpriteR->SetSprite(status);
        statusSpriteR->SetEnabled(true);
    }
}

// The sign of the x scale turns the art. The number gets the same authored scale in both
// directions, so its own scale is never mirrored.
void Character_Ctl::LookLeft() {
    if (art != nullptr) {
        art->transform().SetLocalScale(lookLeft);
    }
    if (floorText != nullptr) {
        floorText->transform().SetLocalScale(floorTextStartScale_);
    }
}

void Character_Ctl::LookRight() {
    if (art != nullptr) {
        art->transform().SetLocalScale(lookRight);
    }
    if (floorText != nullptr) {
        floorText->transform().SetLocalScale(floorTextStartScale_);
    }
}

void Character_Ctl::SetEmitDustEnabled(bool enabled) {
    if (dustParticleSystem != nullptr) {
        dustParticleSystem->SetEmitting(enabled);
    }
}

void Character_Ctl::MoveArtFront() {
    ApplyArtOrder(walkingOrderRaise);
}

void Character_Ctl::MoveArtBack() {
    ApplyArtOrder(0);
}

// Orders are set from the recorded starting values, so repeated calls do not add up: a body
// starting at 5 with a raise of 10 stays at 15, and a raise of 0 brings it back to 5. Bubble and
// number move together, which keeps the number on top.
void Character_Ctl::ApplyArtOrder(int raise) {
    if (bubble != nullptr) {
        bubble->SetSortingOrder(bubbleStartingSortingOrder_ + raise);
    }
    if (floorTextMeshLayerOrder_ != nullptr) {
        floorTextMeshLayerOrder_->SetSortingOrder(floorTextStartingLayer_ + raise);
    }
    if (character != nullptr && character->isSpecialChar) {
        if (specialCharacterArtOrder != nullptr) {
            // Special art knows only front and back; the size of the raise is not passed on.
            if (raise == 0) {
                specialCharacterArtOrder->MoveArtBack();
            } else {
                specialCharacterArtOrder->MoveArtFront();
            }
        }
        return;
    }
    if (artLegLeft != nullptr) {
        artLegLeft->SetSortingOrder(artLegsStartingLayer_ + raise);
    }
    if (artLegRight != nullptr) {
        // The right leg shares the left leg's starting order, the only one Awake records for the
        // legs.
        artLegRight->SetSortingOrder(artLegsStartingLayer_ + raise);
    }
    if (artBody != nullptr) {
        artBody->SetSortingOrder(artBodyStartingLayer_ + raise);
    }
}

void Character_Ctl::GotIntoElevator() {
    // Repeated calls in one life must not queue the introduction again; Setup clears the flag.
    if (gotIntoElevator) {
        return;
    }
    gotIntoElevator = true;
    if (character->isSpecialChar && character->specialCharIntroAnimTemplate != nullptr) {
        if (SpecialCharacterAnim_Ctl* queue = SpecialCharacterAnim_Ctl::Instance()) {
            queue->AddToShow(*character->specialCharIntroAnimTemplate);
        }
    }
}

// Box and body are switched together, so a guest that is off takes no part in physics.
void Character_Ctl::SetEnabledCollisionTrigger(bool on) {
    if (boxCollider2D_ != nullptr) {
        boxCollider2D_->SetEnabled(on);
    }
    if (rigidbody2D_ != nullptr) {
        rigidbody2D_->SetSimulated(on);
    }
}
