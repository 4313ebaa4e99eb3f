#pragma once

#include <vector>

#include "common/CabinView.h"
#include "common/Direction.h"
#include "common/DoorState.h"
#include "common/PositionAndChar.h"
#include "elevator/CabinSlots.h"
#include "elevator/RiderBonuses.h"
#include "engine/core/Component.h"
#include "engine/core/Events.h"
#include "engine/coroutines/CoroutineHandle.h"
#include "engine/coroutines/Task.h"
#include "engine/math/Vec3.h"
#include "engine/tweens/TweenHandle.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
class TextMesh;
class Transform;
struct Template;
}  // namespace engine

struct ElevatorSO;
class Character_Ctl;
class Floor_Ctl;
struct GameplaySession;

// The hotel's one elevator. The controller sits on the cabin, a child of the car that
// moves in the shaft. Under the player's hand the car ramps up to a speed that the riders'
// weight slows and some riders reverse; once let go it glides onto the nearest floor, and
// the distance at the moment of release rates the stop (perfect, good or meh), which sets
// the coin multiplier of the guests leaving there. At a floor the doors fade open, riders
// for this floor walk out one at a time, then the queue's head guests walk in while there
// is room; driving on fades the doors shut and settles whoever is still in the doorway.
// Each boarding and leaving looks at who rides together: a full cabin of one family or one
// destination earns its riders a combo bonus, and special guests feed the match's special
// counters, show their status icons and share their kind's riding animation.
//
// This class does the driving and stop rating, the doors and the unloading and boarding
// sequence; who stands where in the cabin is its CabinSlots (elevator/CabinSlots.h), and
// what the riders earn together is its RiderBonuses (elevator/RiderBonuses.h). The
// design's operations of those two stay here as forwarders where other code calls them.
// It reaches the match through common/Match.h and shows the guests below it the cabin
// through CabinView.
//
// The scene builder fills the authored fields (door, pictures, status icon holders)
// before the cabin is first activated; the rest is set up when the match scene starts.
class Elevator_Ctl : public engine::Component, public CabinView {
public:
    // How well the car was let go near the floor it glided onto.
    enum class StopRating { Perfect, Good, Meh };

    // The cabin door; its x divides the floor side (left) from the cabin side (right).
    engine::GameObject* door = nullptr;
    // Copied from the elevator record at start-up (SetUpElevatorStats).
    int currentNumberOfPositions = 0;
    float currentGapOfPositions = 0.0f;
    float currentSpeed = 0.0f;
    float currentAccelerationTime = 0.0f;
    float currentAutoAdjustSpeed = 0.0f;
    float currentDoorSpeed = 0.0f;
    float currentWeight = 1.0f;
    float currentPerfectSnap = 0.0f;
    float currentGoodSnap = 0.0f;
    float currentWeightMinClamp = 0.0f;
    float currentWeightMaxClamp = 0.0f;
    // Whether the player's input is handled at all.
    bool allowMovement = true;
    // What the player holds now; written by the input controller every frame.
    Direction currentDirection = Direction::NoDirection;
    // The floor of the running glide, if any.
    Floor_Ctl* destination = nullptr;
    // The floor the elevator stands at: set on arrival, none once the doors are shut.
    Floor_Ctl* currentFloor = nullptr;
    // Coin multiplier of the last rated stop.
    float lastSnapMultiplayer = 1.0f;
    // The cabin's standing slots and who stands in them.
    CabinSlots cabinSlots;
    // The slots themselves, positions local to the cabin, slot 0 by the door; change them
    // through cabinSlots.
    const std::vector<PositionAndChar>& positions = cabinSlots.slots();
    // The running unloading and boarding sequence.
    engine::CoroutineHandle charsGetOutInEnumerator;
    // Guests walking between the floor and the cabin: the leaving one in entry 0,
    // boarding ones in the first empty entry.
    std::vector<Character_Ctl*> moving_characters;
    // Sum of the riders' weight modifiers, fixed for a trip.
    float addedWeight = 0.0f;
    DoorState currentDoorState = DoorState::Closed;
    // The cabin door picture and the door picture of the floor being served; opaque is shut.
    engine::SpriteRenderer* doorSpriteR = nullptr;
    engine::SpriteRenderer* floorDoorSpriteR = nullptr;
    // The stop-rating picture and the pictures of each rating, one drawn at random.
    engine::SpriteRenderer* snapSprite = nullptr;
    std::vector<const engine::Sprite*> perfectSprites;
    std::vector<const engine::Sprite*> goodSprites;
    std::vector<const engine::Sprite*> mehSprites;
    // The rating's word ("PERFECT!", "GOOD", "MEH") on its picture, so that the rating is
    // never told by colour alone; it shows and fades with the picture.
    engine::TextMesh* snapWord = nullptr;
    // Icon holders on the elevator, one per riding guest kind that has an icon.
    std::vector<engine::SpriteRenderer*> statusIcons;
    // Product of the riders' direction factors, fixed for a trip.
    float elevatorDirModifier = 1.0f;
    // Combos, special-rider counters and streaks, status icons and riding animations.
    RiderBonuses riders{cabinSlots, statusIcons};

    // The car may stand at most this far from a floor to count as arrived there.
    static constexpr float arrivalTolerance = 0.001f;
    // Cabin slots stand this far below the cabin's origin.
    static constexpr float slotHeight = CabinSlots::slotHeight;

    // Pressing, switching, and the first frame after letting go, with the doors shut.
    engine::Events<>& OnDirectionChange() { return onDirectionChange_; }
    // The doors start to open.
    engine::Events<>& OnDoorOpen() { return onDoorOpen_; }
    // Arrival at a floor, movement disallowed, StopElevator, and the match end.
    engine::Events<>& OnElevatorStop() { return onElevatorStop_; }
    // A same-destination or family combo is made.
    engine::Events<>& OnComboDone() { return riders.OnComboDone(); }
    // A stop is rated, as its picture shows (once per stop at a floor someone rides to).
    engine::Events<StopRating>& OnStopRated() { return onStopRated_; }

    void Start() override;
    void Update() override;

    // Movement and stop quality.
    void SetUpElevatorStats(const ElevatorSO& stats);
    void SetAllowMovement(bool allow);
    void StopElevator();
    // Stops the player's driving where the car is, as the match end and the tutorial's
    // end do: raises OnElevatorStop, disallows movement and forgets the held direction.
    // A running glide goes on to its floor.
    void Halt();
    void ResetAutoMovement();
    void MoveUp();
    void MoveDown();
    void MoveToDestination(Floor_Ctl& floor, float speed);
    // Advances the ramp clock by a frame and returns the ramp in [0, 1].
    float GetAccelerationValue();
    // Sets `destination` to the floor nearest the car; the lower one on a tie.
    void GetClosestDestination();
    bool CheckIfArrivedToDestination() const;
    void ArrivedToFloor();
    void CheckSnapBonus(Floor_Ctl& floor);
    void PerfectSpap();
    void GoodSpap();
    void BadSpap();
    void SetSnapSprite(const std::vector<const engine::Sprite*>& sprites, const char* word);
    // Recomputes the riders' weight and direction modifiers; run when the doors have shut.
    void CheckElevatorMods();
    void CheckElevatorWeight(const Character_Ctl* character);
    void CheckElevatorDirectionMod(const Character_Ctl* character);
    void AddTimeToStoppedFloor(float seconds);
    // Closes the run without a meh stop into the match statistics.
    void TimeWithoutMehChech();
    // Closes the streak with a special guest aboard into the match statistics.
    void TimeWithSpecialCharChech();
    void SetEnabledCollisionTrigger(bool on);

    // Doors, boarding and unloading.
    void ManageDoor(bool open);
    void DoorOpen();
    void SetDoorClosed();
    void DoorClosing();
    // The unloading and boarding sequence; start it on this component.
    engine::Task HandleCharOutIn();
    void StartHandlingCharacters();
    void CreatePositions();
    void AssignPositionsToCharacter(Character_Ctl& character);
    // The first empty cabin slot, or -1 (logging every slot).
    int GetEmptyPosIndex() const;
    int GetNumberOfFreePositions() const;
    int elevatorEmptySpaces() const { return cabinSlots.elevatorEmptySpaces(); }
    bool HasCharacterOnPosition(const Character_Ctl& character) const;
    // The guest's standing place, local to the cabin; zero, with a warning, when it has none.
    engine::Vec3 GetCharacterPosition(const Character_Ctl& character) const;
    void RemoveFromPositions(const Character_Ctl& character);
    void RemoveFromMovingCharacters(const Character_Ctl& character);
    void ModifyEmptySpaces(int amount);
    // Compacts the riders towards slot 0; true when someone moved.
    bool RepositionCharacters();
    // Settles the guests still walking when the doors start to shut.
    void ManageMovingCharacters();
    void CheckCharactersDestinations();
    bool CharactersWithDestinationOnCurrentFloor(const Floor_Ctl& floor) const;
    void CharacterGotIn(Character_Ctl& character);
    void CharacterGotOut(Character_Ctl& character);

    // Read-only views of the internal state.
    float accelerationStart() const { return accelerationStart_; }
    Direction previousDirection() const { return previousDirection_; }
    float halfDistanceBetweenFloors() const { return halfDistanceBetweenFloors_; }
    bool snapSet() const { return snapSet_; }
    bool stoppedAtFloor() const { return stoppedAtFloor_; }
    float currentTimeWithoutMeh() const { return currentTimeWithoutMeh_; }
    engine::Vec3 snapSpriteLocalPos() const { return snapSpriteLocalPos_; }
    bool IsGliding() const { return automovementTween_.IsActive(); }

    // What the guests see of the cabin (CabinView).
    engine::GameObject& CabinObject() override { return gameObject(); }
    const engine::GameObject* Door() const override { return door; }
    float StopMultiplier() const override { return lastSnapMultiplayer; }
    Direction HeldDirection() const override { return currentDirection; }
    float DirectionModifier() const override { return elevatorDirModifier; }

private:
    void SetUpOnce();
    engine::Transform& Car() const;
    const std::vector<Floor_Ctl*>& Floors() const;
    GameplaySession* Session() const;
    void HandleInput();
    void UpdateStatistics(float scaledDeltaTime);
    void MoveVertically(float sign);
    float TotalWeight() const { return currentWeight + addedWeight; }
    engine::TweenHandle FadeDoor(engine::SpriteRenderer& picture, float alpha);
    void ShowDoorsOpen();
    float SnapMultiplier(bool perfect) const;
    Character_Ctl* QueueHead() const;
    void SettleMovingCharacter(Character_Ctl& character);

    bool setUp_ = false;
    float accelerationStart_ = 0.0f;
    Direction previousDirection_ = Direction::NoDirection;
    engine::TweenHandle automovementTween_;
    float halfDistanceBetweenFloors_ = 0.0f;
    bool snapSet_ = false;
    engine::Vec3 snapSpriteLocalPos_;
    engine::TweenHandle doorOpenTween_;
    engine::TweenHandle doorCloseTween_;
    engine::TweenHandle floorDoorOpenTween_;
    engine::TweenHandle floorDoorCloseTween_;
    engine::Rigidbody2D* rigidbody2D_ = nullptr;
    engine::BoxCollider2D* boxCollider2D_ = nullptr;
    bool stoppedAtFloor_ = false;
    float currentTimeWithoutMeh_ = 0.0f;

    engine::Events<> onDirectionChange_;
    engine::Events<> onDoorOpen_;
    engine::Events<> onElevatorStop_;
    engine::Events<StopRating> onStopRated_;
};
