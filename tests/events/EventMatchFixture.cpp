/*
 * Shared helpers for tests that run hotel events in a loaded match: they find or build an event
 * kind, launch it, tap its button and drive the elevator to a floor. The accessors follow pointers
 * held by the match without checking them, so the match has to be loaded first. Input is only
 * queued on the engine, and RideTo alone steps it forward.
 */
#include "events/EventMatchFixture.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "common/DoorState.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "events/HotelEventButton.h"
#include "events/HotelEvent_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "match/Boosters_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "progress/PlayerDataManager.h"
#include "records/HotelEventSO.h"
#include "run/GameManager.h"

void EventMatchFixture::GiveBoosters(int stopSpawn, int cleanFloor) {
    PlayerDataManager::Open(settings(), engine.log());
    PlayerDataManager::SetBooster1(stopSpawn);
    PlayerDataManager::SetBooster2(cleanFloor);
    PlayerDataManager::Close();
}

void EventMatchFixture::LoadEventMatch(MatchKind kind) {
    LoadMatch(kind);
}

HotelEvent_Ctl& EventMatchFixture::events() const {
    return *match().hotelEvent_Ctl;
}

Boosters_Ctl& EventMatchFixture::boosters() const {
    return *match().boosters_Ctl;
}

// Returns the first available kind whose object template has this path, skipping kinds without a
// template. The reference is to the game's own record, not a copy, and an unknown path throws
// instead of returning a default.
const HotelEventSO& EventMatchFixture::EventKind(std::string_view objectTemplate) const {
    for (const HotelEventSO* kind : GameManager::Instance()->avariableWildCardEvents) {
        if (kind->objectTemplate != nullptr && kind->objectTemplate->path == objectTemplate) {
            return *kind;
        }
    }
    throw std::out_of_range("EventMatchFixture: no event kind made from " +
                            std::string(objectTemplate));
}

// The schedule keeps the address of the kind, so pass one that outlives its use there, such as a
// named variable and not a temporary from MakeKind.
void EventMatchFixture::Launch(const HotelEventSO& kind) {
    match().hotelEventSchedule.lastHotelEvent = &kind;
    events().LaunchHotelEvent(kind);
    ++match().currentGameplaySession.totalHotelEvents;
}

void EventMatchFixture::TapEventButton() {
    const engine::Camera* camera = engine::Camera::Main(engine);
    ASSERT_NE(camera, nullptr);
    // The button lives in world space while the pointer works in screen space, so its position
    // goes through the main camera. Press and release are queued at the same point.
    engine::Vec3 at = camera->WorldToScreenPoint(events().hotelEventButton->transform().position());
    engine.input().QueuePointerDown({at.x, at.y});
    engine.input().QueuePointerUp({at.x, at.y});
}

// Counts as ready at 99 percent of full width, so an opening animation need not land on exactly 1:
// 0.995 passes, 0.9 does not.
bool EventMatchFixture::EventButtonReady() const {
    const engine::Transform* container = events().hotelEventButtonContainerTransform;
    return container != nullptr && container->gameObject().activeSelf() &&
           container->localScale().x >= 0.99f;
}

// Equal minimum and maximum leave a single possible time and tap count, which makes the event
// predictable.
HotelEventSO EventMatchFixture::MakeKind(std::string_view objectTemplate, float time, int taps) {
    HotelEventSO kind;
    kind.minTime = time;
    kind.maxTime = time;
    kind.minTaps = taps;
    kind.maxTaps = taps;
    kind.tapImage = engine.templates().Find("Events/ThiefBubble");
    kind.objectTemplate = engine.templates().Find(objectTemplate);
    return kind;
}

float EventMatchFixture::CarHeight() const {
    return elevator().transform().parent()->position().y;
}

// Holds the arrow key towards the floor and lets go once the doors are closed and the car is
// within 0.3 of it. For a floor at height 4 that is between 3.7 and 4.3. If the elevator is
// already there, no key is pressed and only the open door is awaited.
void EventMatchFixture::RideTo(int floorNumber) {
    // Near enough that the floor is the nearest one when the elevator glides in.
    constexpr float letGoDistance = 0.3f;
    constexpr float patience = 30.0f;
    float target = floor(floorNumber).transform().position().y;
    if (elevator().currentFloor != &floor(floorNumber)) {
        engine::Key key = target > CarHeight() ? engine::Key::UpArrow : engine::Key::DownArrow;
        engine.input().QueueKey(key, true);
        ASSERT_TRUE(StepUntil(
            [&] {
                return elevator().currentDoorState == DoorState::Closed &&
                       std::abs(CarHeight() - target) < letGoDistance;
            },
            patience));
        engine.input().QueueKey(key, false);
    }
    ASSERT_TRUE(StepUntil(
        [&] {
            return elevator().currentFloor == &floor(floorNumber) &&
                   elevator().currentDoorState == DoorState::Open;
        },
        patience));
}
