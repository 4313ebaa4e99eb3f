#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/coroutines/CoroutineHandle.h"
#include "engine/coroutines/Task.h"
#include "engine/math/Vec3.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class GameObject;
class Sprite;
}  // namespace engine

class Floor_Ctl;
class HotelEvent_Ctl;

// The thief event. A thief walks into a random floor, goes to the head of the queue and
// walks back along it, robbing every waiting guest it passes (a robbed guest earns nothing
// when delivered), leaves the floor and, after a pause, enters another floor not yet
// visited. Stopped in time, the event sends a policeman who catches the thief, beats him
// and drags him out; out of time, the thief simply walks out. Either way the event then
// closes. When every floor has been walked, the event ends by time.
//
// A component on the event's object, which the event template builds with both figures
// hidden. Positions are world positions; walks stand still while the game is paused.
class Thief : public engine::Component {
public:
    // Floors not yet visited in this event.
    std::vector<Floor_Ctl*> floorsToVisit;
    engine::GameObject* thiefGO = nullptr;
    // Its local scale turns the thief left or right.
    engine::GameObject* thiefArt = nullptr;
    engine::GameObject* policeManGO = nullptr;
    engine::GameObject* policeArt = nullptr;
    // "Hitting" (bool); the states "Base Layer.PoliceManWalking" and
    // "Base Layer.PoliceManHitting" last as long as the beating.
    engine::Animator* policeAC = nullptr;
    // "Walking", "Stealing" and "Hitting" (bools).
    engine::Animator* thiefAC = nullptr;
    // The running robbery.
    engine::CoroutineHandle steal;
    engine::Vec3 thiefDestination;
    // The thief's progress along the queue of the current floor.
    int thiefPositionsIndex = 0;
    // Status icon put on a robbed guest.
    const engine::Sprite* robbedSprite = nullptr;
    // World units per second.
    float policeSpeed = 1.3f;
    float thiefSpeed = 0.95f;
    float dragSpeed = 0.7f;
    // Pause at the head of the queue before the first robbery.
    float thiefStartingWait = 0.0f;
    float thiefTimeBetweenFloors = 1.3f;
    // Looked up on the match controller's object when first needed.
    HotelEvent_Ctl* hotelEvent_Ctl = nullptr;
    engine::Vec3 artLookRight{-0.525f, 0.525f, 0.525f};
    engine::Vec3 artLookLeft{0.525f, 0.525f, 0.525f};
    engine::Vec3 artPoliceLookRight{-0.6f, 0.6f, 0.525f};
    engine::Vec3 artPoliceLookLeft{0.6f, 0.6f, 0.525f};
    // The floor the thief is on; none after the last floor and after the event.
    Floor_Ctl* currentFloor = nullptr;
    // Plays the robbery and hit sounds.
    engine::AudioSource* audioSource = nullptr;
    // Plays introClip at the start and again when the policeman enters.
    engine::AudioSource* sireneSource = nullptr;
    const engine::AudioClip* introClip = nullptr;
    const engine::AudioClip* stealClip = nullptr;
    const engine::AudioClip* hitClip = nullptr;
    // The event-button sound while this event runs.
    const engine::AudioClip* button = nullptr;

    // The thief has arrived once this close to its target, horizontally.
    static constexpr float arrivalDistance = 0.01f;
    // The policeman catches the thief this close, and holds him this far to his right.
    static constexpr float catchDistance = 0.44f;
    // Where the policeman drags the thief, to his right.
    static constexpr float carryDistance = 0.33f;
    // Each half of a robbery, in seconds.
    static constexpr float robberyStepTime = 0.5f;

    // The player stopped the event: the policeman comes.
    void FinishEventSucess();
    // The time ran out, or the match ended: the thief walks out.
    void FinishEventTime();

    // The last floor the thief walked in this event: where the endings take place once
    // every floor has been visited (currentFloor is none then).
    Floor_Ctl* lastWalkedFloor() const { return lastWalkedFloor_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    HotelEvent_Ctl* Controller();
    // Takes a random floor out of floorsToVisit; none when every floor was visited.
    Floor_Ctl* ChooseFloor();
    engine::Task FloorWalk(Floor_Ctl* floor);
    engine::Task Robbery(Floor_Ctl* floor, int place);
    engine::Task PoliceSequence();
    engine::Task Beating();
    engine::Task TimeOutEnding();
    void CommonEnding();
    // The floor whose entry the endings use.
    Floor_Ctl* EndingFloor() const;
    void SetThiefWalking();
    // Moves the thief one frame's walk towards `target`; true once it has arrived.
    bool WalkThiefTowards(engine::Vec3 target);
    // Pulls the thief one frame's drag towards the policeman's right hand.
    void PullThief(float speed);

    Floor_Ctl* lastWalkedFloor_ = nullptr;
    engine::Subscription byTime_;
    engine::Subscription bySuccess_;
};
