/*
 * Drives the lift car: steering moves it while the doors are shut, and on release it glides to the
 * nearest floor, rates the stop and opens the doors. Open doors start a coroutine that unloads
 * guests and then boards the queue; steering again closes the doors, stops that coroutine and
 * settles whoever was halfway. The door state orders these steps, and currentFloor, set on arrival
 * and cleared once the doors have shut, tells them which floor they serve. SetUpOnce has to run
 * before the slots and doors are used.
 */
#include "elevator/Elevator_Ctl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/GameplaySession.h"
#include "common/Match.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tweens/Ease.h"
#include "engine/tweens/TweenTargets.h"
#include "engine/tweens/Tweens.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "records/ElevatorSO.h"
#include "records/GameVars.h"
#include "run/GameManager.h"

namespace {

// The search for the nearest floor starts from this distance.
constexpr float farAway = 2147483648.0f;
// The rating picture rises this far over this long, and fades out after a delay.
constexpr float snapRise = 0.35f;
constexpr float snapRiseDuration = 1.0f;
constexpr float snapFadeDelay = 0.5f;
constexpr float snapFadeDuration = 0.5f;
float Height(const Floor_Ctl& floor) {
    return floor.transform().position().y;
}

bool IsDriving(Direction direction) {
    return direction == Direction::Up || direction == Direction::Down;
}

}  // namespace

void Elevator_Ctl::Start() {
    SetUpOnce();
}

// The match may start the unloading and boarding sequence in a Start that runs before this
// one, so whichever comes first sets the elevator up.
void Elevator_Ctl::SetUpOnce() {
    if (setUp_) {
        return;
    }
    setUp_ = true;
    boxCollider2D_ = gameObject().GetComponentInParent<engine::BoxCollider2D>();
    rigidbody2D_ = gameObject().GetComponentInParent<engine::Rigidbody2D>();
    SetEnabledCollisionTrigger(false);
    GameManager* manager = GameManager::Instance();
    if (manager != nullptr && manager->elevatorStats != nullptr) {
        SetUpElevatorStats(*manager->elevatorStats);
    }
    // Sized after the stats have set the slot count. Entries are later set and nulled in place,
    // which lets ManageMovingCharacters loop over the list while guests are removed from it.
    moving_characters.assign(static_cast<size_t>(std::max(currentNumberOfPositions, 0)), nullptr);
    const std::vector<Floor_Ctl*>& floors = Floors();
    if (floors.empty()) {
        engine().log().Error("Elevator: the match has no floors to serve");
        return;
    }
    currentFloor = floors.front();
    if (snapSprite != nullptr) {
        snapSpriteLocalPos_ = snapSprite->transform().localPosition();
    }
    riders.SetUpIcons();
    CreatePositions();
    if (floors.size() > 1) {
        halfDistanceBetweenFloors_ = (Height(*floors[1]) - Height(*floors[0])) * 0.5f;
    }
    stoppedAtFloor_ = true;
    currentDoorState = DoorState::Open;
    floorDoorSpriteR = currentFloor->floorDoorSprite;
    ShowDoorsOpen();
    engine::Vec3 car = Car().position();
    Car().SetPosition({car.x, Height(*currentFloor), 0.0f});
}

void Elevator_Ctl::Update() {
    if (allowMovement) {
        HandleInput();
    }
    Match* match = Match::Instance();
    if (match == nullptr || match->IsOver() || !match->IsPlaying()) {
        return;
    }
    UpdateStatistics(engine().time().deltaTime());
}

void Elevator_Ctl::HandleInput() {
    if (IsDriving(currentDirection)) {
        ManageDoor(false);
    }
    if (currentDoorState == DoorState::Closed) {
        // After a release previousDirection_ goes back to NoDirection in MoveToDestination or
        // ArrivedToFloor, so pressing the same direction again counts as a new change.
        if (currentDirection != previousDirection_) {
            onDirectionChange_.Raise();
            if (currentDirection != Direction::NoDirection) {
                previousDirection_ = currentDirection;
            }
        }
        if (currentDirection == Direction::Up) {
            ResetAutoMovement();
            MoveUp();
        } else if (currentDirection == Direction::Down) {
            ResetAutoMovement();
            MoveDown();
        } else {
            if (destination == nullptr) {
                GetClosestDestination();
            }
            // currentFloor is null once the doors have shut, so the floor just left still counts
            // as a destination and a short tap brings the car back to it.
            if (destination != currentFloor) {
                if (!CheckIfArrivedToDestination()) {
                    if (destination != nullptr && !IsGliding()) {
                        MoveToDestination(*destination, currentAutoAdjustSpeed);
                    }
                } else {
                    ArrivedToFloor();
                }
            }
        }
    }
    const std::vector<Floor_Ctl*>& floors = Floors();
    if (!floors.empty()) {
        engine::Vec3 car = Car().position();
        float lowest = Height(*floors.front()) - halfDistanceBetweenFloors_;
        float highest = Height(*floors.back()) + halfDistanceBetweenFloors_;
        // With floors at heights 0, 4 and 8 the car stays between -2 and 10. The floors must be
        // listed from lowest to highest, because std::clamp needs its lower bound first.
        float clamped = std::clamp(car.y, lowest, highest);
        if (clamped != car.y) {
            Car().SetPosition({car.x, clamped, car.z});
        }
    }
}

void Elevator_Ctl::UpdateStatistics(float scaledDeltaTime) {
    if (stoppedAtFloor_) {
        AddTimeToStoppedFloor(scaledDeltaTime);
    }
    GameplaySession* session = Session();
    riders.UpdateSpecialRiderStreaks(scaledDeltaTime, session);
    currentTimeWithoutMeh_ += scaledDeltaTime;
    if (session != nullptr && currentDoorState == DoorState::Closed &&
        IsDriving(currentDirection)) {
        float weight = std::clamp(TotalWeight(), currentWeightMinClamp, currentWeightMaxClamp);
        session->elevatorMovedMeters +=
            scaledDeltaTime * currentSpeed * GetAccelerationValue() / weight * 2.0f;
    }
}

void Elevator_Ctl::SetUpElevatorStats(const ElevatorSO& stats) {
    currentGapOfPositions = stats.currentGapOfPositions;
    currentNumberOfPositions = stats.positions;
    currentSpeed = stats.speed;
    currentAutoAdjustSpeed = stats.autoAdjustSpeed;
    currentDoorSpeed = stats.doorSpeed;
    currentWeight = stats.weight;
    currentPerfectSnap = stats.perfectSnap;
    currentGoodSnap = stats.goodSnap;
    currentAccelerationTime = stats.accelerationTime;
    currentWeightMinClamp = stats.weightMinClamp;
    currentWeightMaxClamp = stats.weightMaxClamp;
}

// Stopping raises the stop signal on each such call and before the flag changes, so listeners
// still see the old value. A glide under way is left running here; StopElevator kills it as well.
void Elevator_Ctl::SetAllowMovement(bool allow) {
    if (!allow) {
        onElevatorStop_.Raise();
    }
    allowMovement = allow;
}

void Elevator_Ctl::StopElevator() {
    onElevatorStop_.Raise();
    allowMovement = false;
    automovementTween_.Kill();
}

void Elevator_Ctl::Halt() {
    SetAllowMovement(false);
    currentDirection = Direction::NoDirection;
}

void Elevator_Ctl::ResetAutoMovement() {
    automovementTween_.Kill();
    destination = nullptr;
}

void Elevator_Ctl::MoveUp() {
    MoveVertically(1.0f);
}

void Elevator_Ctl::MoveDown() {
    MoveVertically(-1.0f);
}

// With elevatorDirModifier 1, a frame of 0.02 seconds at speed 100, half accelerated and with
// total weight 4, moves the car 0.02 * 100 * 0.5 / 4 = 0.25 units. A negative modifier turns the
// steering round.
void Elevator_Ctl::MoveVertically(float sign) {
    float step = sign * elevatorDirModifier * engine().time().deltaTime() * currentSpeed *
                 GetAccelerationValue() / TotalWeight();
    Car().Translate({0.0f, step, 0.0f});
}

// Rates the stop from the release point, before the glide changes the car's height, then hands the
// rest of the way to a tween. Frame time 0.02, speed 600 and total weight 4 give a glide of 3
// units per second.
void Elevator_Ctl::MoveToDestination(Floor_Ctl& floor, float speed) {
    previousDirection_ = Direction::NoDirection;
    CheckSnapBonus(floor);
    if (IsGliding()) {
        return;
    }
    // The frame time of the release frame is part of the glide's speed, as designed.
    float glideSpeed = engine().time().deltaTime() * speed / TotalWeight();
    automovementTween_ = engine::MoveYTo(Car(), Height(floor), glideSpeed)
                             .SetSpeedBased()
                             .SetEase(engine::Ease::Linear);
}

// Reading the value also advances the ramp by one frame time. With currentAccelerationTime 0.5 and
// 0.25 seconds gathered it gives 0.5; a time of zero or less means full speed at once.
// ArrivedToFloor restarts the ramp, while a change of direction between floors does not.
float Elevator_Ctl::GetAccelerationValue() {
    accelerationStart_ += engine().time().deltaTime();
    if (currentAccelerationTime <= 0.0f) {
        return 1.0f;
    }
    return std::clamp(accelerationStart_ / currentAccelerationTime, 0.0f, 1.0f);
}

// An equal distance does not replace the earlier find, so a car at height 2 between floors at 0
// and 4 goes to the one listed first. Without floors the destination stays as it was.
void Elevator_Ctl::GetClosestDestination() {
    float carHeight = Car().position().y;
    float nearest = farAway;
    for (Floor_Ctl* floor : Floors()) {
        float distance = std::fabs(Height(*floor) - carHeight);
        if (distance < nearest) {
            nearest = distance;
            destination = floor;
        }
    }
}

bool Elevator_Ctl::CheckIfArrivedToDestination() const {
    return destination != nullptr &&
           std::fabs(Car().position().y - Height(*destination)) < arrivalTolerance;
}

// Copies the destination to currentFloor before clearing it, and does both before ManageDoor,
// which picks the floor's door picture from currentFloor. Setting the height exactly removes what
// arrivalTolerance left over.
void Elevator_Ctl::ArrivedToFloor() {
    onElevatorStop_.Raise();
    accelerationStart_ = 0.0f;
    snapSet_ = false;
    currentFloor = destination;
    previousDirection_ = Direction::NoDirection;
    automovementTween_.Kill();
    destination = nullptr;
    if (currentFloor != nullptr) {
        engine::Vec3 car = Car().position();
        Car().SetPosition({car.x, Height(*currentFloor), 0.0f});
    }
    ManageDoor(true);
}

// Rates a stop at most once: snapSet_ holds until ArrivedToFloor clears it, so steering away and
// releasing again brings no second rating. An empty cabin or a floor that no rider is bound for
// leaves snapSet_ false, and a later release can still be rated.
void Elevator_Ctl::CheckSnapBonus(Floor_Ctl& floor) {
    if (snapSet_ || GetNumberOfFreePositions() == currentNumberOfPositions ||
        !CharactersWithDestinationOnCurrentFloor(floor)) {
        return;
    }
    snapSet_ = true;
    float distance = std::fabs(Height(floor) - Car().position().y);
    // With floors 4 apart the half gap is 2. For currentPerfectSnap 0.1 and currentGoodSnap 0.25 a
    // distance of 0.15 is perfect, 0.3 is good and 0.5 is meh, because a distance on the bound
    // falls to the lower rating.
    if (distance < halfDistanceBetweenFloors_ * currentPerfectSnap) {
        PerfectSpap();
    } else if (distance < halfDistanceBetweenFloors_ * currentGoodSnap) {
        GoodSpap();
    } else {
        BadSpap();
    }
}

float Elevator_Ctl::SnapMultiplier(bool perfect) const {
    GameManager* manager = GameManager::Instance();
    const GameVars* vars = manager != nullptr ? manager->gameVars : nullptr;
    if (vars == nullptr) {
        return 1.0f;
    }
    return perfect ? vars->perfectSnapMultiplier : vars->goodSnapMultiplier;
}

void Elevator_Ctl::PerfectSpap() {
    lastSnapMultiplayer = SnapMultiplier(true);
    if (GameplaySession* session = Session()) {
        ++session->perfectStopCount;
    }
    SetSnapSprite(perfectSprites, "PERFECT!");
    onStopRated_.Raise(StopRating::Perfect);
}

void Elevator_Ctl::GoodSpap() {
    lastSnapMultiplayer = SnapMultiplier(false);
    if (GameplaySession* session = Session()) {
        ++session->goodStopCount;
    }
    SetSnapSprite(goodSprites, "GOOD");
    onStopRated_.Raise(StopRating::Good);
}

void Elevator_Ctl::BadSpap() {
    lastSnapMultiplayer = 1.0f;
    SetSnapSprite(mehSprites, "MEH");
    // Must come before the reset on the next line, or the run that ends here could not become the
    // best.
    TimeWithoutMehChech();
    currentTimeWithoutMeh_ = 0.0f;
    onStopRated_.Raise(StopRating::Meh);
}

void Elevator_Ctl::SetSnapSprite(const std::vector<const engine::Sprite*>& sprites,
                                 const char* word) {
    if (snapSprite == nullptr || sprites.empty()) {
        return;
    }
    engine::GameObject& picture = snapSprite->gameObject();
    engine().tweens().KillTargetsOf(picture);
    picture.SetParent(&gameObject(), false);
    picture.transform().SetLocalPosition(snapSpriteLocalPos_);
    int index = engine().random().Range(0, static_cast<int>(sprites.size()));
    snapSprite->SetSprite(sprites[static_cast<size_t>(index)]);
    snapSprite->SetColor(snapSprite->color().WithAlpha(1.0f));
    // Leaving the car keeps the world position, so the rating stays where the stop was judged
    // while the car glides on.
    picture.SetParent(nullptr, true);
    // Reduced motion: the rating stays where it showed and only fades.
    if (!engine().presentation().reducedMotion()) {
        engine::MoveYTo(picture.transform(), picture.transform().position().y + snapRise,
                        snapRiseDuration);
    }
    engine::FadeTo(*snapSprite, 0.0f, snapFadeDuration).SetDelay(snapFadeDelay);
    if (snapWord != nullptr) {
        engine().tweens().KillTargetsOf(snapWord->gameObject());
        snapWord->SetText(word);
        snapWord->SetColor(snapWord->color().WithAlpha(1.0f));
        engine::FadeTo(*snapWord, 0.0f, snapFadeDuration).SetDelay(snapFadeDelay);
    }
}

// Builds both values from scratch at each closing of the doors, so guests who left no longer
// count. The loop goes by slot: a two-slot rider with weightMod 0.5 adds 1.0.
void Elevator_Ctl::CheckElevatorMods() {
    addedWeight = 0.0f;
    elevatorDirModifier = 1.0f;
    for (const PositionAndChar& slot : positions) {
        CheckElevatorWeight(slot.character);
        CheckElevatorDirectionMod(slot.character);
    }
}

void Elevator_Ctl::CheckElevatorWeight(const Character_Ctl* character) {
    if (character != nullptr) {
        addedWeight += character->weightMod;
    }
}

void Elevator_Ctl::CheckElevatorDirectionMod(const Character_Ctl* character) {
    if (character != nullptr) {
        elevatorDirModifier *= character->elevatorDirMod;
    }
}

void Elevator_Ctl::AddTimeToStoppedFloor(float seconds) {
    GameplaySession* session = Session();
    if (currentFloor == nullptr || session == nullptr) {
        return;
    }
    // floorNumber counts from 1 and the session's fields from 0, so floor 1 adds to
    // elevatorStopedAtFloor0. Numbers outside 1 to 5 are not recorded.
    switch (currentFloor->floorNumber) {
        case 1:
            session->elevatorStopedAtFloor0 += seconds;
            break;
        case 2:
            session->elevatorStopedAtFloor1 += seconds;
            break;
        case 3:
            session->elevatorStopedAtFloor2 += seconds;
            break;
        case 4:
            session->elevatorStopedAtFloor3 += seconds;
            break;
        case 5:
            session->elevatorStopedAtFloor4 += seconds;
            break;
        default:
            break;
    }
}

void Elevator_Ctl::TimeWithoutMehChech() {
    GameplaySession* session = Session();
    if (session != nullptr &&
        currentTimeWithoutMeh_ > static_cast<float>(session->bestTimeWithoutMeh)) {
        session->bestTimeWithoutMeh = static_cast<int>(currentTimeWithoutMeh_);
    }
}

void Elevator_Ctl::TimeWithSpecialCharChech() {
    riders.TimeWithSpecialCharChech(Session());
}

void Elevator_Ctl::SetEnabledCollisionTrigger(bool on) {
    if (boxCollider2D_ != nullptr) {
        boxCollider2D_->SetEnabled(on);
    }
    if (rigidbody2D_ != nullptr) {
        rigidbody2D_->SetSimulated(on);
    }
}

// Asking for the state that holds or is under way does nothing, so HandleInput may call this on
// each steered frame. A turn midway kills the opposite fades and continues from the current alpha.
// The cabin door's fade alone decides when the doors count as open or closed; without that picture
// the change completes within the call.
void Elevator_Ctl::ManageDoor(bool open) {
    if (open) {
        if (currentDoorState == DoorState::Open || currentDoorState == DoorState::Opening) {
            return;
        }
        onDoorOpen_.Raise();
        currentDoorState = DoorState::Opening;
        if (currentFloor != nullptr) {
            floorDoorSpriteR = currentFloor->floorDoorSprite;
        }
        doorCloseTween_.Kill();
        floorDoorCloseTween_.Kill();
        engine::Ref<engine::Component> self = ref();
        if (doorSpriteR != nullptr) {
            doorOpenTween_ = FadeDoor(*doorSpriteR, 0.0f).OnComplete([this, self] {
                if (self) {
                    DoorOpen();
                }
            });
        }
        if (floorDoorSpriteR != nullptr) {
            floorDoorOpenTween_ = FadeDoor(*floorDoorSpriteR, 0.0f);
        }
        if (doorSpriteR == nullptr) {
            DoorOpen();
        }
        return;
    }
    if (currentDoorState == DoorState::Closed || currentDoorState == DoorState::Closing) {
        return;
    }
    currentDoorState = DoorState::Closing;
    DoorClosing();
    doorOpenTween_.Kill();
    floorDoorOpenTween_.Kill();
    engine::Ref<engine::Component> self = ref();
    if (doorSpriteR != nullptr) {
        doorCloseTween_ = FadeDoor(*doorSpriteR, 1.0f).OnComplete([this, self] {
            if (self) {
                SetDoorClosed();
            }
        });
    }
    if (floorDoorSpriteR != nullptr) {
        floorDoorCloseTween_ = FadeDoor(*floorDoorSpriteR, 1.0f);
    }
    if (doorSpriteR == nullptr) {
        SetDoorClosed();
    }
}

// Speed-based, so at currentDoorSpeed 2 a full fade takes half a second, and doors turned round
// halfway need half of that.
engine::TweenHandle Elevator_Ctl::FadeDoor(engine::SpriteRenderer& picture, float alpha) {
    return engine::FadeTo(picture, alpha, currentDoorSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear);
}

void Elevator_Ctl::ShowDoorsOpen() {
    for (engine::SpriteRenderer* picture : {doorSpriteR, floorDoorSpriteR}) {
        if (picture != nullptr) {
            picture->SetColor(picture->color().WithAlpha(0.0f));
        }
    }
}

void Elevator_Ctl::DoorOpen() {
    currentDoorState = DoorState::Open;
    doorOpenTween_ = {};
    floorDoorOpenTween_ = {};
    StartHandlingCharacters();
}

// The siren check needs currentFloor, so it runs before the floor is cleared. The modifiers come
// last, when DoorClosing has settled who rides; they then hold for the whole trip.
void Elevator_Ctl::SetDoorClosed() {
    currentDoorState = DoorState::Closed;
    doorCloseTween_ = {};
    floorDoorCloseTween_ = {};
    if (currentFloor != nullptr) {
        currentFloor->EvaluateSiren();
    }
    currentFloor = nullptr;
    CheckCharactersDestinations();
    CheckElevatorMods();
}

// Runs while currentFloor is still set, which settling guests on the floor depends on. The
// coroutine is stopped first so that it cannot move guests at the same time, then the slots are
// compacted, and last the walking guests are settled against the slots they now hold.
void Elevator_Ctl::DoorClosing() {
    if (charsGetOutInEnumerator.valid()) {
        StopCoroutine(charsGetOutInEnumerator);
        charsGetOutInEnumerator = {};
    }
    RepositionCharacters();
    ManageMovingCharacters();
}

void Elevator_Ctl::StartHandlingCharacters() {
    charsGetOutInEnumerator = StartCoroutine(HandleCharOutIn());
}

// Works for as long as the doors stay open: one pass empties the cabin of guests for this floor,
// then the boarding loop serves the queue, waiting a frame at a time for new arrivals while slots
// are free. Once the cabin is full the coroutine ends.
engine::Task Elevator_Ctl::HandleCharOutIn() {
    SetUpOnce();
    if (currentFloor == nullptr) {
        co_return;
    }
    // Unloading, one guest at a time, each walking all the way out before the next.
    for (int i = 0; i < static_cast<int>(positions.size()); ++i) {
        Character_Ctl* leaving = positions[static_cast<size_t>(i)].character;
        if (leaving == nullptr) {
            continue;
        }
        // A rider without a destination is given this floor, unless it is the rider's originFloor.
        if (leaving->destinationFloor == nullptr && leaving->originFloor != currentFloor) {
            leaving->SetDestinationFloor(currentFloor, false);
        }
        if (leaving->destinationFloor != currentFloor) {
            continue;
        }
        leaving->LookLeft();
        moving_characters[0] = leaving;
        // The slot is given up before the walk, so the riders behind can close up while the guest
        // is still on its way out.
        RemoveFromPositions(*leaving);
        if (GetNumberOfFreePositions() < currentNumberOfPositions && RepositionCharacters()) {
            // Compacting shifts riders to lower slots that the loop has already passed, so it
            // starts again from slot 0; the guest now leaving holds no slot any more and is not
            // met twice.
            i = -1;
        }
        riders.GuestLeaving(*leaving);
        leaving->SetDestinationPosition(currentFloor->exitPoint->position());
        // When the doors start to close, DoorClosing stops the coroutine at this wait, and
        // ManageMovingCharacters settles the guest through entry 0.
        while (currentDoorState == DoorState::Open) {
            co_await engine::EndOfFrame{};
            if (leaving->ArrivedToDestination()) {
                CharacterGotOut(*leaving);
                break;
            }
        }
    }
    // Boarding, one head guest at a time; a head that does not fit blocks the queue.
    while (GetNumberOfFreePositions() > 0 && currentDoorState == DoorState::Open) {
        Character_Ctl* boarding = QueueHead();
        if (boarding == nullptr || GetNumberOfFreePositions() < boarding->positions) {
            co_await engine::NextFrame{};
            continue;
        }
        for (int k = 0; k < boarding->positions; ++k) {
            currentFloor->positions[static_cast<size_t>(k)].character = nullptr;
        }
        AssignPositionsToCharacter(*boarding);
        currentFloor->MoveRow(boarding->positions);
        auto free = std::find(moving_characters.begin(), moving_characters.end(), nullptr);
        if (free != moving_characters.end()) {
            *free = boarding;
        }
        bool inside = false;
        while (!inside && currentDoorState == DoorState::Open) {
            if (boarding->ArrivedToDestination()) {
                boarding->gameObject().SetParent(&gameObject(), true);
                RemoveFromMovingCharacters(*boarding);
                boarding->LookLeft();
                CharacterGotIn(*boarding);
                inside = true;
            }
            co_await engine::NextFrame{};
        }
    }
}

Character_Ctl* Elevator_Ctl::QueueHead() const {
    if (currentFloor == nullptr || currentFloor->positions.empty()) {
        return nullptr;
    }
    return currentFloor->positions.front().character;
}

void Elevator_Ctl::CreatePositions() {
    cabinSlots.Create(currentNumberOfPositions, currentGapOfPositions);
}

// Turns the cabin-local place into world space, since the guest walks there from the floor. In a
// full cabin it does nothing, and the guest keeps its old target.
void Elevator_Ctl::AssignPositionsToCharacter(Character_Ctl& character) {
    int first = GetEmptyPosIndex();
    if (first < 0) {
        return;
    }
    character.SetDestinationPosition(
        transform().TransformPoint(cabinSlots.Place(first, character.positions)));
    cabinSlots.Take(first, character);
}

int Elevator_Ctl::GetEmptyPosIndex() const {
    int first = cabinSlots.FirstEmpty();
    if (first < 0) {
        for (size_t k = 0; k < positions.size(); ++k) {
            engine().log().Info(std::to_string(k) + " " + positions[k].character->charClass);
        }
    }
    return first;
}

int Elevator_Ctl::GetNumberOfFreePositions() const {
    return cabinSlots.FreeCount();
}

bool Elevator_Ctl::HasCharacterOnPosition(const Character_Ctl& character) const {
    return cabinSlots.Holds(character);
}

engine::Vec3 Elevator_Ctl::GetCharacterPosition(const Character_Ctl& character) const {
    if (std::optional<engine::Vec3> place = cabinSlots.PlaceOf(character)) {
        return *place;
    }
    engine().log().Warning("Error, characted has not position");
    return engine::Vec3::Zero();
}

void Elevator_Ctl::RemoveFromPositions(const Character_Ctl& character) {
    cabinSlots.Remove(character);
}

void Elevator_Ctl::RemoveFromMovingCharacters(const Character_Ctl& character) {
    auto entry = std::find(moving_characters.begin(), moving_characters.end(), &character);
    if (entry != moving_characters.end()) {
        *entry = nullptr;
    }
}

void Elevator_Ctl::ModifyEmptySpaces(int amount) {
    cabinSlots.ModifyEmptySpaces(amount);
}

bool Elevator_Ctl::RepositionCharacters() {
    return cabinSlots.Compact([this](Character_Ctl& rider, int firstSlot, int slotCount) {
        rider.SetDestinationPosition(
            transform().TransformPoint(cabinSlots.Place(firstSlot, slotCount)));
        rider.gameObject().SetParent(&gameObject(), true);
        rider.LookLeft();
    });
}

// A guest who ends up outside is already nulled by CharacterGotOut, but one who ends up inside is
// not, so the entry is cleared here in both cases.
void Elevator_Ctl::ManageMovingCharacters() {
    for (Character_Ctl*& entry : moving_characters) {
        if (entry == nullptr) {
            continue;
        }
        Character_Ctl& walking = *entry;
        SettleMovingCharacter(walking);
        entry = nullptr;
    }
}

// Decides by the guest's x against the door's: to the right of it the guest counts as inside, and
// without a door object everyone counts as outside. Inside, a boarding guest keeps its slot, while
// one that was leaving has given its slot up and is assigned a new one. Outside, a guest not bound
// for this floor goes back to the front of the queue, and CharacterGotOut frees its slot.
void Elevator_Ctl::SettleMovingCharacter(Character_Ctl& character) {
    float x = character.transform().position().x;
    if (door != nullptr && x > door->transform().position().x) {
        character.gameObject().SetParent(&gameObject(), true);
        character.LookRight();
        if (HasCharacterOnPosition(character)) {
            character.SetDestinationPosition(
                transform().TransformPoint(GetCharacterPosition(character)));
        } else {
            AssignPositionsToCharacter(character);
        }
        CharacterGotIn(character);
        return;
    }
    if (currentFloor != nullptr && currentFloor != character.destinationFloor) {
        currentFloor->InsertCharAtFirstPos(character);
    }
    Floor_Ctl* standingOn = character.currentFloor;
    if (standingOn != nullptr && standingOn->exitPoint != nullptr &&
        x > standingOn->exitPoint->position().x) {
        character.LookLeft();
    }
    CharacterGotOut(character);
}

// Goes back to the starting destination for the trip, which undoes one set for a single stop, such
// as HandleCharOutIn gives to a rider without its own.
void Elevator_Ctl::CheckCharactersDestinations() {
    for (const PositionAndChar& slot : positions) {
        if (slot.character != nullptr) {
            slot.character->SetDestinationFloor(slot.character->startingDestinationFloor, false);
        }
    }
}

bool Elevator_Ctl::CharactersWithDestinationOnCurrentFloor(const Floor_Ctl& floor) const {
    return cabinSlots.AnyBoundFor(floor);
}

void Elevator_Ctl::CharacterGotIn(Character_Ctl& character) {
    riders.CharacterGotIn(character, Session());
}

// Parents the guest to the floor so that it no longer travels with the car, and drops it from both
// lists. Removing is harmless when an entry is already gone, as after unloading, where the slot
// was freed before the walk.
void Elevator_Ctl::CharacterGotOut(Character_Ctl& character) {
    if (currentFloor != nullptr) {
        character.gameObject().SetParent(&currentFloor->gameObject(), true);
        character.currentFloor = currentFloor;
    }
    RemoveFromMovingCharacters(character);
    RemoveFromPositions(character);
    riders.CharacterGotOut(character, Session());
}

engine::Transform& Elevator_Ctl::Car() const {
    engine::Transform* car = transform().parent();
    return car != nullptr ? *car : transform();
}

const std::vector<Floor_Ctl*>& Elevator_Ctl::Floors() const {
    // Static because the method returns a reference, which must stay valid after the call when
    // there is no match.
    static const std::vector<Floor_Ctl*> none;
    Match* match = Match::Instance();
    return match != nullptr ? match->Floors() : none;
}

GameplaySession* Elevator_Ctl::Session() const {
    Match* match = Match::Instance();
    return match != nullptr ? &match->Session() : nullptr;
}
