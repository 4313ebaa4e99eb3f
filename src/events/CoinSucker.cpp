/*
 * Sets the points of a few random floors to 0 when the event's object is enabled and gives them
 * back when the controller raises either ending. Both endings run CloseHotelEvent, which walks the
 * two parallel lists filled at the start, hands back the figures and then the object itself.
 * EventClosed comes last, so the next event is asked for only after these floors have been
 * restored.
 */
#include "events/CoinSucker.h"

#include <numeric>

#include "common/Match.h"
#include "common/PoolManager.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "events/HotelEvent_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "records/FloorSO.h"

void CoinSucker::OnEnable() {
    Match* match = Match::Instance();
    if (match != nullptr && match->HotelEvents() != nullptr) {
        byTime_ =
            match->HotelEvents()->HotelEventFinisheByTime().Subscribe([this] { FinishEvent(); });
        bySuccess_ = match->HotelEvents()->HotelEventFinisheBySucess().Subscribe(
            [this] { FinishEventSucess(); });
    }
    // CloseHotelEvent leaves the lists filled, so a reused object must drop the entries of its
    // last run here.
    objectiveFloors.clear();
    coinSuckerCharInstances.clear();
    ApplyCoinSuckerEffect();
}

void CoinSucker::OnDisable() {
    byTime_.Reset();
    bySuccess_.Reset();
}

void CoinSucker::FinishEvent() {
    CloseHotelEvent();
}

void CoinSucker::FinishEventSucess() {
    CloseHotelEvent();
}

void CoinSucker::ApplyCoinSuckerEffect() {
    Match* match = Match::Instance();
    PoolManager* pool = PoolManager::Instance();
    if (match == nullptr) {
        return;
    }
    // Drawing from a shrinking list of indices keeps a floor from being chosen twice. With four
    // floors, drawing position 1 takes floor 1 and leaves 0, 2, 3; drawing position 1 again takes
    // floor 2.
    std::vector<int> candidates(match->Floors().size());
    std::iota(candidates.begin(), candidates.end(), 0);
    for (int i = 0; i < numberOfAffectedFloors && !candidates.empty(); ++i) {
        int drawn = engine().random().Range(0, static_cast<int>(candidates.size()));
        Floor_Ctl* floor =
            match->Floors()[static_cast<size_t>(candidates[static_cast<size_t>(drawn)])];
        candidates.erase(candidates.begin() + drawn);
        floor->points = 0;
        objectiveFloors.push_back(floor);
        if (pool != nullptr && coinSucker != nullptr) {
            coinSuckerCharInstances.push_back(&pool->InstantiatePooled(
                *coinSucker, floor->entryPoint->position(), engine::Vec3::Zero()));
        } else {
            // The empty entry keeps both lists the same length, since CloseHotelEvent reads them
            // by one index.
            coinSuckerCharInstances.push_back(nullptr);
        }
    }
}

void CoinSucker::CloseHotelEvent() {
    PoolManager* pool = PoolManager::Instance();
    for (size_t i = 0; i < objectiveFloors.size(); ++i) {
        Floor_Ctl* floor = objectiveFloors[i];
        if (floor->floor != nullptr) {
            // The value comes from the floor's record, not from what `points` held before the
            // event.
            floor->points = floor->floor->floorPoints;
        }
        if (pool != nullptr && coinSuckerCharInstances[i] != nullptr) {
            pool->ObjectBackToPool(*coinSuckerCharInstances[i]);
        }
    }
    // Going back to the pool deactivates the object, which ends both subscriptions.
    if (pool != nullptr) {
        pool->ObjectBackToPool(gameObject());
    } else {
        gameObject().SetActive(false);
    }
    HotelEvent_Ctl::EventClosed();
}
