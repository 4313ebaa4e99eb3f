#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/coroutines/Task.h"

namespace engine {
class Animator;
}

// The power-outage event. While it runs, the lights are out on a few randomly chosen
// floors: each shows an animated dark-room overlay, and nothing else changes. Both
// endings look the same: the lights come back on with a short animation ("LightsOn") and
// the overlays go.
//
// A component on the event's object, which sits over the whole building.
class Outage : public engine::Component {
public:
    // One dark-room overlay per floor position, bottom floor first; inactive while unused.
    std::vector<engine::Animator*> darkRoomAnimators;
    // How many floors go dark; at most the number of overlays.
    int numberOfAffectedFloors = 3;

    // Seconds of the lights-on animation before the overlays go.
    static constexpr float lightsOnTime = 0.7f;

    void FinishEvent();
    void FinishEventSucess();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ActivateDarkFloors();
    engine::Task CloseHotelEvent();
    void DeactivateOverlays();

    engine::Subscription byTime_;
    engine::Subscription bySuccess_;
};
