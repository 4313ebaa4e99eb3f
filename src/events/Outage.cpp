/*
 * Switches on a random few of the dark-room overlays when the event's object is enabled and fades
 * them out at either ending. The ending is a coroutine: it triggers the animation, waits for it,
 * hides the overlays, hands back the object and only then reports the event closed.
 */
#include "events/Outage.h"

#include <numeric>

#include "common/Match.h"
#include "common/PoolManager.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "events/HotelEvent_Ctl.h"

void Outage::OnEnable() {
    Match* match = Match::Instance();
    if (match != nullptr && match->HotelEvents() != nullptr) {
        byTime_ =
            match->HotelEvents()->HotelEventFinisheByTime().Subscribe([this] { FinishEvent(); });
        bySuccess_ = match->HotelEvents()->HotelEventFinisheBySucess().Subscribe(
            [this] { FinishEventSucess(); });
    }
    ActivateDarkFloors();
}

void Outage::OnDisable() {
    // Covers the object being disabled before an ending has run, so that no overlay is still on
    // when it is next enabled.
    DeactivateOverlays();
    byTime_.Reset();
    bySuccess_.Reset();
}

void Outage::FinishEvent() {
    StartCoroutine(CloseHotelEvent());
}

void Outage::FinishEventSucess() {
    StartCoroutine(CloseHotelEvent());
}

void Outage::ActivateDarkFloors() {
    std::vector<int> candidates(darkRoomAnimators.size());
    std::iota(candidates.begin(), candidates.end(), 0);
    for (int i = 0; i < numberOfAffectedFloors && !candidates.empty(); ++i) {
        int drawn = engine().random().Range(0, static_cast<int>(candidates.size()));
        engine::Animator* overlay =
            darkRoomAnimators[static_cast<size_t>(candidates[static_cast<size_t>(drawn)])];
        // Removing the drawn index keeps the overlays distinct. With 2 overlays and 3 wanted, the
        // list is empty after two rounds and the loop stops.
        candidates.erase(candidates.begin() + drawn);
        overlay->gameObject().SetActive(true);
    }
}

void Outage::DeactivateOverlays() {
    for (engine::Animator* overlay : darkRoomAnimators) {
        overlay->gameObject().SetActive(false);
    }
}

engine::Task Outage::CloseHotelEvent() {
    for (engine::Animator* overlay : darkRoomAnimators) {
        if (overlay->gameObject().activeSelf()) {
            overlay->SetTrigger("LightsOn");
        }
    }
    // The object has to stay active through this wait, so the elevator's trigger and the next
    // event are held back by the same 0.7 seconds.
    co_await engine::WaitForSeconds{lightsOnTime};
    DeactivateOverlays();
    // Going back to the pool deactivates the object, which ends both subscriptions.
    if (PoolManager* pool = PoolManager::Instance()) {
        pool->ObjectBackToPool(gameObject());
    } else {
        gameObject().SetActive(false);
    }
    HotelEvent_Ctl::EventClosed();
}
