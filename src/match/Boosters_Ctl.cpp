/*
 * Carries out the two booster uses of a match when the HUD buttons are clicked. Both uses follow
 * one path: check the stock, raise the match statistics, start the button's cooldown with the
 * reduced stock, apply the effect, save the stock and then tell the analytics. Stop-spawn runs on
 * as a coroutine that ends the match's spawn loop and later starts another, while clean-floor is
 * done within the click. Both work on the Gameplay_Ctl found at the moment of the click.
 */
#include "match/Boosters_Ctl.h"

#include "analytics/AnalyticsManager.h"
#include "common/PoolManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "guests/Floor_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "match/UI_Ctl.h"
#include "progress/PlayerDataManager.h"
#include "records/BoosterSO.h"

// Without a HUD on the same object no button is bound. The subscriptions are kept in clicks_,
// because their callbacks capture this component.
void Boosters_Ctl::Start() {
    ui_Ctl_ = GetComponent<UI_Ctl>();
    if (ui_Ctl_ == nullptr) {
        return;
    }
    if (ui_Ctl_->stopSpawnButton != nullptr) {
        clicks_.push_back(
            ui_Ctl_->stopSpawnButton->onClick().Subscribe([this] { UseStopSpawnBuilding(); }));
    }
    if (ui_Ctl_->cleanFloorButton != nullptr) {
        clicks_.push_back(
            ui_Ctl_->cleanFloorButton->onClick().Subscribe([this] { UseCleanFloor(); }));
    }
}

void Boosters_Ctl::UseStopSpawnBuilding() {
    Gameplay_Ctl* match = Gameplay_Ctl::Instance();
    // With no save open the stock reads as 0, so the check below turns the use away.
    int stock = PlayerDataManager::IsOpen() ? PlayerDataManager::GetPlayerData().booster1Amount : 0;
    // A stock of 0 would be saved as -1.
    if (match == nullptr || stopSpawnBooster == nullptr || stock <= 0) {
        return;
    }
    ++match->currentGameplaySession.totalPowerupStopSpawn;
    int newStock = stock - 1;
    if (ui_Ctl_ != nullptr) {
        ui_Ctl_->StartStopSpawnButtonVisual(stopSpawnBooster->cooldownTime, newStock);
    }
    StartCoroutine(StopSpawnEffect(*match));
    ++match->currentGameplaySession.powerupsUsed;
    PlayerDataManager::SetBooster1(newStock);
    // Comes after both counters were raised, so the session handed over already includes this use.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance(engine())) {
        analytics->FirstTimeStopSpawnBooster();
        analytics->UsedStopSpawnBooster(match->currentGameplaySession, newStock);
    }
}

void Boosters_Ctl::UseCleanFloor() {
    Gameplay_Ctl* match = Gameplay_Ctl::Instance();
    int stock = PlayerDataManager::IsOpen() ? PlayerDataManager::GetPlayerData().booster2Amount : 0;
    if (match == nullptr || cleanFloorBooster == nullptr || stock <= 0) {
        return;
    }
    ++match->currentGameplaySession.totalPowerupCleanFloor;
    int newStock = stock - 1;
    if (ui_Ctl_ != nullptr) {
        ui_Ctl_->StartCleanFloorButtonVisual(cleanFloorBooster->cooldownTime, newStock);
    }
    CleanFloorEffect(*match);
    ++match->currentGameplaySession.powerupsUsed;
    PlayerDataManager::SetBooster2(newStock);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance(engine())) {
        analytics->FirstTimeCleanFloorBooster();
        analytics->UsedCleanFloorBooster(match->currentGameplaySession, newStock);
    }
}

engine::Task Boosters_Ctl::StopSpawnEffect(Gameplay_Ctl& match) {
    stopSpawnRunning_ = true;
    // Switches spawning off and also ends the running loop, so the effect has to start a new loop
    // when the hold is over; raising the flag again would not be enough.
    match.SetAllowSpawn(false);
    match.StopCoroutine(match.charSpawnRoutine);
    PoolManager* pool = PoolManager::Instance();
    if (pool != nullptr && stopSpawnBooster->animationTemplate != nullptr) {
        engine::Vec3 at = match.buildingTransform != nullptr
                              ? match.buildingTransform->transform().position()
                              : engine::Vec3::Zero();
        pool->InstantiatePooled(*stopSpawnBooster->animationTemplate, at, engine::Vec3::Zero());
    }
    // The frame time is already scaled: the hold stands still while paused.
    float left = stopSpawnBooster->effectTime;
    // An effectTime of 5 at 0.02 seconds a frame holds for about 250 frames. A time of 0 or less
    // skips the loop and spawning restarts at once.
    while (left > 0.0f) {
        left -= engine().time().deltaTime();
        co_await engine::NextFrame{};
    }
    // The new loop begins with a wait on the spawn curve, whose clock skips the held time.
    match.SetAllowSpawn(true);
    // The handle goes back into the match, replacing that of the ended loop, so charSpawnRoutine
    // names the loop that runs now.
    match.charSpawnRoutine = StartCoroutine(match.SpawnCharacters());
    stopSpawnRunning_ = false;
}

void Boosters_Ctl::CleanFloorEffect(Gameplay_Ctl& match) {
    Floor_Ctl* floor = match.GetMostCrowdedFloor();
    if (floor == nullptr) {
        return;
    }
    // The guests stay where they stand, their trigger boxes on, until the sweep takes them.
    floor->ClearFloorPositions();
    // Without a pool or a template the queue is still emptied, but no sweep effect is placed.
    if (PoolManager* pool = PoolManager::Instance();
        pool != nullptr && cleanFloorBooster->animationTemplate != nullptr) {
        pool->InstantiatePooled(*cleanFloorBooster->animationTemplate,
                                floor->transform().position(), engine::Vec3::Zero(),
                                &floor->gameObject());
    }
    // Runs after ClearFloorPositions, so the siren is judged on the emptied queue.
    floor->EvaluateSiren();
}
