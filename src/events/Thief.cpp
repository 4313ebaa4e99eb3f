/*
 * Walks a thief along randomly drawn floors, robbing guests, until the controller raises an
 * ending. FloorWalk handles one floor and starts itself again for the next; when no floor is left
 * it sets the controller's time to 0, so the time ending still comes from the controller. Success
 * runs PoliceSequence beside the walk and then Beating, while the time ending replaces the walk
 * with TimeOutEnding. All endings meet in CommonEnding. The coroutines move the same figures, so
 * the others are stopped before Beating or TimeOutEnding takes over.
 */
#include "events/Thief.h"

#include <cmath>

#include "audio/InGameAudioManager.h"
#include "common/Match.h"
#include "common/PoolManager.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "events/HotelEvent_Ctl.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"

namespace {

constexpr engine::Vec3 right{1.0f, 0.0f, 0.0f};

// Depth is left out, so two figures at different z still count as meeting.
float PlaneDistance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

void SetBool(engine::Animator* animator, const char* name, bool value) {
    if (animator != nullptr) {
        animator->SetBool(name, value);
    }
}

void Play(engine::AudioSource* source, const engine::AudioClip* clip) {
    if (source != nullptr && clip != nullptr) {
        source->PlayOneShot(clip);
    }
}

void Show(engine::GameObject* figure, bool shown) {
    if (figure != nullptr) {
        figure->SetActive(shown);
    }
}

}  // namespace

// Looked up on first use and then kept; it stays null while there is no match, so callers test the
// result.
HotelEvent_Ctl* Thief::Controller() {
    if (hotelEvent_Ctl == nullptr) {
        if (Match* match = Match::Instance()) {
            hotelEvent_Ctl = match->HotelEvents();
        }
    }
    return hotelEvent_Ctl;
}

void Thief::OnEnable() {
    if (HotelEvent_Ctl* controller = Controller()) {
        byTime_ = controller->HotelEventFinisheByTime().Subscribe([this] { FinishEventTime(); });
        bySuccess_ =
            controller->HotelEventFinisheBySucess().Subscribe([this] { FinishEventSucess(); });
    }
    Match* match = Match::Instance();
    // This is a copy of the match's list, because ChooseFloor erases from it.
    floorsToVisit = match != nullptr ? match->Floors() : std::vector<Floor_Ctl*>{};
    currentFloor = nullptr;
    // CommonEnding leaves this set, so without the reset a reused object could play its ending on
    // a floor of its last run.
    lastWalkedFloor_ = nullptr;
    SetThiefWalking();
    StartCoroutine(FloorWalk(ChooseFloor()));
    // From now on the event button sounds like this event, also after it has ended.
    if (InGameAudioManager* sound = InGameAudioManager::Instance()) {
        sound->hotelEvenButton->SetClip(button);
    }
    if (sireneSource != nullptr && introClip != nullptr) {
        sireneSource->SetClip(introClip);
        sireneSource->Play();
    }
}

void Thief::OnDisable() {
    StopAllCoroutines();
    byTime_.Reset();
    bySuccess_.Reset();
    Show(thiefGO, false);
    Show(policeManGO, false);
}

// A drawn floor leaves the list, so none is walked twice in one event. Null means that all have
// been drawn.
Floor_Ctl* Thief::ChooseFloor() {
    if (floorsToVisit.empty()) {
        return nullptr;
    }
    int index = engine().random().Range(0, static_cast<int>(floorsToVisit.size()));
    Floor_Ctl* floor = floorsToVisit[static_cast<size_t>(index)];
    floorsToVisit.erase(floorsToVisit.begin() + index);
    return floor;
}

void Thief::SetThiefWalking() {
    SetBool(thiefAC, "Walking", true);
    SetBool(thiefAC, "Stealing", false);
}

// Moves the thief by one frame's step and tells whether he has arrived. Only the x distance
// counts, and he is left within arrivalDistance of the target, not set onto it.
bool Thief::WalkThiefTowards(engine::Vec3 target) {
    engine::Transform& figure = thiefGO->transform();
    float step = thiefSpeed * engine().time().deltaTime();
    engine::Vec3 next = engine::Vec3::MoveTowards(figure.position(), target, step);
    figure.SetPosition(next);
    return std::abs(target.x - next.x) < arrivalDistance;
}

// One visit to a floor, from the entry and back. On a floor of five places he robs at places 0, 1
// and 2, turns back at place 3 and walks to the entry; on a floor of three he robs only at place
// 0.
engine::Task Thief::FloorWalk(Floor_Ctl* floor) {
    currentFloor = floor;
    if (floor == nullptr) {
        // Every floor has been walked: the event ends by time at the controller's next frame.
        if (HotelEvent_Ctl* controller = Controller()) {
            controller->currentEventMaxTime = 0.0f;
        }
        co_return;
    }
    lastWalkedFloor_ = floor;
    // The way back is recognised by comparing thiefDestination with this same value, so it is read
    // once and kept for the whole visit.
    const engine::Vec3 entry = floor->entryPoint->position();
    const int places = static_cast<int>(floor->positions.size());
    const engine::Vec3 besidePlace = right * (floor->gap / 3.0f);
    auto place = [floor](int index) {
        return floor->positions[static_cast<size_t>(index)].position;
    };

    thiefGO->transform().SetPosition(entry);
    thiefArt->transform().SetLocalScale(artLookRight);
    Show(thiefGO, true);
    // Showing the figure starts its animation over.
    SetThiefWalking();
    // Without places the target is the entry, where he already stands, so the first pass goes
    // straight to the leaving branch.
    thiefDestination = places > 0 ? place(0) + besidePlace : entry;
    thiefPositionsIndex = 0;

    while (true) {
        if (!WalkThiefTowards(thiefDestination)) {
            co_await engine::NextFrame{};
            continue;
        }
        // The number of the stop just reached: `k` is the place he stands at, and `k + 1` the one
        // he heads for next.
        const int k = thiefPositionsIndex++;
        if (k == 0 && places > 0) {
            co_await engine::WaitForSeconds{thiefStartingWait};
            thiefArt->transform().SetLocalScale(artLookLeft);
            steal = StartCoroutine(Robbery(floor, 0));
            co_await steal;
            SetThiefWalking();
            // A floor of fewer than three places has no second place to rob at.
            thiefDestination = places > 2 ? place(1) + besidePlace : entry;
        } else if (thiefDestination == entry) {
            Show(thiefGO, false);
            co_await engine::WaitForSeconds{thiefTimeBetweenFloors};
            thiefPositionsIndex = 0;
            // The next floor runs as a new coroutine and this one ends, so there is one walk at a
            // time.
            StartCoroutine(FloorWalk(ChooseFloor()));
            co_return;
        } else if (k + 1 >= places - 1) {
            // The thief turns back at the last place but one, without robbing there.
            thiefDestination = entry;
        } else {
            // Setting the next target before the robbery does not move him yet, as the walk goes
            // on only after `steal` has been awaited.
            thiefDestination = place(k + 1);
            steal = StartCoroutine(Robbery(floor, k));
            co_await steal;
            SetThiefWalking();
        }
        co_await engine::NextFrame{};
    }
}

// Returns without any wait when there is nobody to rob: an empty place, a guest still on the way,
// or one robbed before. Otherwise it takes two robberyStepTime waits, with the theft between them.
engine::Task Thief::Robbery(Floor_Ctl* floor, int place) {
    if (place < 0 || place >= static_cast<int>(floor->positions.size())) {
        co_return;
    }
    const PositionAndChar& slot = floor->positions[static_cast<size_t>(place)];
    Character_Ctl* guest = slot.character;
    if (guest == nullptr || !guest->IsAtDestination() || guest->robbed) {
        co_return;
    }
    SetBool(thiefAC, "Walking", false);
    SetBool(thiefAC, "Stealing", true);
    co_await engine::WaitForSeconds{robberyStepTime};
    Play(audioSource, stealClip);
    // Read through the slot again and not through `guest`, because the place may have emptied or
    // changed hands during the wait.
    if (slot.character != nullptr) {
        slot.character->SetRobbed(robbedSprite);
    }
    co_await engine::WaitForSeconds{robberyStepTime};
}

void Thief::FinishEventSucess() {
    StartCoroutine(PoliceSequence());
}

void Thief::FinishEventTime() {
    // Stops a walk or robbery that would move the same figure. The controller's OnGameOver raises
    // this ending without asking how far the event has got, so it can also break off a police
    // ending.
    StopAllCoroutines();
    StartCoroutine(TimeOutEnding());
}

// After the last floor currentFloor is null, and the floor walked before it tells the ending where
// the exit is.
Floor_Ctl* Thief::EndingFloor() const {
    return currentFloor != nullptr ? currentFloor : lastWalkedFloor_;
}

engine::Task Thief::PoliceSequence() {
    if (sireneSource != nullptr) {
        sireneSource->Play();
    }
    Floor_Ctl* floor = EndingFloor();
    if (floor == nullptr) {
        CommonEnding();
        co_return;
    }
    engine::Transform& police = policeManGO->transform();
    police.SetPosition(floor->entryPoint->position());
    policeArt->transform().SetLocalScale(artPoliceLookRight);
    Show(policeManGO, true);
    // The thief goes on walking and robbing until he is caught.
    while (PlaneDistance(police.position(), thiefGO->transform().position()) > catchDistance) {
        // The target is read anew on each frame, since the thief is still moving.
        float step = policeSpeed * engine().time().deltaTime();
        police.SetPosition(
            engine::Vec3::MoveTowards(police.position(), thiefGO->transform().position(), step));
        co_await engine::NextFrame{};
    }
    // Puts the thief to the policeman's right, whichever side he was caught from, so that the
    // beating starts from a fixed distance.
    thiefGO->transform().SetPosition(police.position() + right * catchDistance);
    // The stop must come before the start, or it would end Beating as well. It also covers this
    // coroutine, which has nothing left to wait for.
    StopAllCoroutines();
    StartCoroutine(Beating());
}

// One frame's pull towards a point carryDistance to the policeman's right. It must be called on
// every frame of a drag, after the policeman has moved.
void Thief::PullThief(float speed) {
    engine::Transform& thief = thiefGO->transform();
    engine::Vec3 hand = policeManGO->transform().position() + right * carryDistance;
    thief.SetPosition(
        engine::Vec3::MoveTowards(thief.position(), hand, speed * engine().time().deltaTime()));
}

engine::Task Thief::Beating() {
    // Caught between two floors the thief stands hidden at the entry; he shows for his beating.
    Show(thiefGO, true);
    SetBool(policeAC, "Hitting", true);
    SetBool(thiefAC, "Hitting", true);
    Play(audioSource, hitClip);
    // Lasts until the animator has left both states. Walking counts too, as the animator may still
    // be in it just after "Hitting" is set, and the loop would otherwise end at once.
    while (policeAC != nullptr && (policeAC->IsInState("Base Layer.PoliceManHitting") ||
                                   policeAC->IsInState("Base Layer.PoliceManWalking"))) {
        co_await engine::NextFrame{};
        PullThief(dragSpeed * 0.5f);
    }
    SetBool(policeAC, "Hitting", false);
    SetBool(thiefAC, "Hitting", false);
    policeArt->transform().SetLocalScale(artPoliceLookLeft);
    if (Floor_Ctl* floor = EndingFloor()) {
        const engine::Vec3 exit = floor->entryPoint->position();
        engine::Transform& police = policeManGO->transform();
        // The test needs a distance of exactly 0, so it relies on MoveTowards landing on the
        // target itself in the last step.
        while (PlaneDistance(police.position(), exit) > 0.0f) {
            float step = dragSpeed * engine().time().deltaTime();
            police.SetPosition(engine::Vec3::MoveTowards(police.position(), exit, step));
            // Faster than the policeman, so that the thief closes up to the hand instead of
            // falling behind.
            PullThief(dragSpeed * 1.3f);
            co_await engine::NextFrame{};
        }
    }
    CommonEnding();
}

engine::Task Thief::TimeOutEnding() {
    // The ending may have cut off a robbery with "Stealing" still set.
    SetThiefWalking();
    if (Floor_Ctl* floor = EndingFloor()) {
        const engine::Vec3 exit = floor->entryPoint->position();
        thiefArt->transform().SetLocalScale(artLookLeft);
        // The condition itself takes the step, so the body only has to wait for the next frame.
        while (!WalkThiefTowards(exit)) {
            co_await engine::NextFrame{};
        }
    }
    CommonEnding();
}

void Thief::CommonEnding() {
    currentFloor = nullptr;
    Show(thiefGO, false);
    Show(policeManGO, false);
    if (PoolManager* pool = PoolManager::Instance()) {
        pool->ObjectBackToPool(gameObject());
    } else {
        gameObject().SetActive(false);
    }
    // Static, so it needs nothing from this object, which is inactive by now.
    HotelEvent_Ctl::EventClosed();
}
