#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/coroutines/Task.h"

struct BoosterSO;
class Gameplay_Ctl;
class UI_Ctl;

// The match's two boosters, bound to the HUD's booster buttons. Each use spends one unit of
// the saved stock (written at once), counts the use in the match statistics, starts the
// button's cooldown and applies the effect: stop-spawn holds guest spawning for the record's
// effect time, after which spawning resumes one spawn-curve interval later; clean-floor
// empties the most crowded floor's queue at once, and its effect sweeps the guests away.
//
// It sits on the match controller's object, next to the HUD it finds when it starts. The
// scene builder sets both records. A booster without stock does nothing when used.
class Boosters_Ctl : public engine::Component {
public:
    const BoosterSO* stopSpawnBooster = nullptr;
    const BoosterSO* cleanFloorBooster = nullptr;

    // Bound to the HUD's stop-spawn button.
    void UseStopSpawnBuilding();
    // Bound to the HUD's clean-floor button.
    void UseCleanFloor();

    // Whether the stop-spawn effect is holding the spawning now.
    bool stopSpawnRunning() const { return stopSpawnRunning_; }

    void Start() override;

private:
    // The effects run for the match whose booster button was used; the coroutine ends with
    // this object, which lives in the match's scene, so the match outlives it.
    engine::Task StopSpawnEffect(Gameplay_Ctl& match);
    void CleanFloorEffect(Gameplay_Ctl& match);

    UI_Ctl* ui_Ctl_ = nullptr;
    bool stopSpawnRunning_ = false;
    std::vector<engine::Subscription> clicks_;
};
