#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
class GameObject;
struct Template;
}  // namespace engine

class Floor_Ctl;

// The coin-sucker event. While it runs, a few randomly chosen floors pay nothing: every
// guest who gets out there earns no coins (their floor's points are 0), and a coin-sucker
// figure stands at each such floor's entry. Both endings, the player's stop and the time
// running out, look the same: the floors pay again and the figures go.
//
// A component on the event's object.
class CoinSucker : public engine::Component {
public:
    // The figure placed at each affected floor.
    const engine::Template* coinSucker = nullptr;
    // The affected floors, in the order chosen, and their figures, index for index.
    std::vector<Floor_Ctl*> objectiveFloors;
    std::vector<engine::GameObject*> coinSuckerCharInstances;
    // How many floors are affected; at most the number of floors.
    int numberOfAffectedFloors = 2;

    void FinishEvent();
    void FinishEventSucess();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyCoinSuckerEffect();
    void CloseHotelEvent();

    engine::Subscription byTime_;
    engine::Subscription bySuccess_;
};
