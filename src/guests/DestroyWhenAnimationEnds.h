#pragma once

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

// Removes its object once the animator on it finishes a state that does not loop: for
// one-off objects made outside the pool, such as the special guests' introductions, which
// would otherwise stay hidden in the scene for the rest of the match.
class DestroyWhenAnimationEnds : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription end_;
};
