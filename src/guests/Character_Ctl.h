#pragma once

#include <string>

#include "common/DrawOrder.h"
#include "engine/core/Component.h"
#include "engine/coroutines/Task.h"
#include "engine/math/Vec3.h"

namespace engine {
class Animator;
class BoxCollider2D;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
class TextMesh;
struct Template;
}  // namespace engine

struct CharacterSO;
class Floor_Ctl;
class MeshLayerOrder;
class SpecialCharacterArtOrder;
class SpecialCharacterGeneralAnimation;

// One hotel guest, from its spawn on a floor to its delivery. The guest walks by itself,
// one step a frame, towards the single walk target (`destinationPos`) that its floor or
// the elevator gives it; the zero vector means no target. On arrival it runs its own
// rules: joins the queue (facing the elevator, with one wave), stands in the cabin, pays
// for its delivery, or goes back to the pool. Pooled: `Setup` starts every new life.
//
// The scene's guest template fills the authored fields (art, renderers, effects) before
// the guest is first activated.
class Character_Ctl : public engine::Component {
public:
    // Set by the spawner before Setup.
    const CharacterSO* character = nullptr;
    std::string charClass;
    float speed = 0.0f;
    int positions = 1;
    int baseScore = 0;
    int matchedScore = 1;
    int familyScore = 1;
    float weightMod = 0.0f;
    float elevatorDirMod = 1.0f;
    Floor_Ctl* originFloor = nullptr;
    // The origin until the elevator lets the guest out at another floor.
    Floor_Ctl* currentFloor = nullptr;
    // Null for kinds without a destination until the elevator assigns one.
    Floor_Ctl* destinationFloor = nullptr;
    // Drawn at spawn; the elevator restores destinationFloor from it when its doors close.
    Floor_Ctl* startingDestinationFloor = nullptr;
    // World position the guest walks to; zero: no target.
    engine::Vec3 destinationPos;
    bool groupBonus = false;
    bool familyBonus = false;
    bool robbed = false;
    bool gotIntoElevator = false;
    // The art's state machine: "Running" and "InElevator" (bool), "Happy" (trigger).
    engine::Animator* animator = nullptr;
    // The visible body; carries the trigger box, the physics body and the animator.
    engine::GameObject* art = nullptr;
    engine::SpriteRenderer* artBody = nullptr;
    engine::SpriteRenderer* artLegLeft = nullptr;
    engine::SpriteRenderer* artLegRight = nullptr;
    // The robbed mark above the guest.
    engine::SpriteRenderer* statusSpriteR = nullptr;
    // The destination bubble and the number in it.
    engine::SpriteRenderer* bubble = nullptr;
    engine::TextMesh* floorText = nullptr;
    // Art scale facing left (into the cabin, walking out) and right (towards the elevator).
    engine::Vec3 lookLeft{0.525f, 0.525f, 0.525f};
    // Authored; nothing reads it.
    engine::Vec3 lookLeftText;
    engine::Vec3 lookRight{-0.525f, 0.525f, 0.525f};
    // Authored; nothing reads it.
    engine::Vec3 lookRightText;
    engine::ParticleSystem* dustParticleSystem = nullptr;
    const engine::Template* coinParticle = nullptr;
    const engine::Template* confettiParticle = nullptr;
    // The riding animation in use while a special guest is aboard; set by the elevator.
    SpecialCharacterGeneralAnimation* specialCharacterGeneralAnimation = nullptr;
    // Drawing orders of a special guest's many-part art.
    SpecialCharacterArtOrder* specialCharacterArtOrder = nullptr;
    // Authored; nothing reads it.
    engine::GameObject* specialCharGeneralAnimRef = nullptr;

    // Walking guests draw this many orders above standing ones.
    static constexpr int walkingOrderRaise = DrawOrder::walkingRaise;

    void Awake() override;
    void Update() override;

    // Starts a new life on `origin`, at its entry point; destinations are set afterwards.
    void Setup(Floor_Ctl& origin);
    void SetOrigin(Floor_Ctl& floor);
    void SetDestinationFloor(Floor_Ctl* floor, bool changeParent);
    void SetStartingDestinationFloor(Floor_Ctl* floor);
    // The bubble shows the floor's number, or "?" for none; unless justText, it pops in.
    void SetDestinationFloorVisual(Floor_Ctl* floor, bool justText);
    void HideFloorDestinationVisual();
    void SetDestinationPosition(engine::Vec3 p);
    // The guest stands on its walk target's x.
    bool ArrivedToDestination() const;
    // The guest has no walk target.
    bool IsAtDestination() const;
    // The guest stands right of the elevator's door.
    bool IsAtElevator() const;
    // The delivery: walks back towards the entry point, pays after one second.
    engine::Task CharGotOut();
    void BackToPool();
    void SetGroupBonus();
    void SetFamilyBonus();
    void SetRobbed(const engine::Sprite* status);
    void LookLeft();
    void LookRight();
    void SetEmitDustEnabled(bool enabled);
    void MoveArtFront();
    void MoveArtBack();
    void GotIntoElevator();
    void SetEnabledCollisionTrigger(bool on);

    bool destinationVisualSet() const { return destinationVisualSet_; }
    bool waveOnQueueMade() const { return waveOnQueueMade_; }

private:
    void ApplyArtOrder(int raise);
    void ArriveAtTarget();
    int DeliveryScore() const;

    int artLegsStartingLayer_ = 0;
    int artBodyStartingLayer_ = 0;
    bool destinationVisualSet_ = false;
    bool waveOnQueueMade_ = false;
    engine::Vec3 bubbleStartScale_;
    engine::Vec3 floorTextStartScale_;
    int bubbleStartingSortingOrder_ = 0;
    int floorTextStartingLayer_ = 0;
    MeshLayerOrder* floorTextMeshLayerOrder_ = nullptr;
    engine::BoxCollider2D* boxCollider2D_ = nullptr;
    engine::Rigidbody2D* rigidbody2D_ = nullptr;
};
