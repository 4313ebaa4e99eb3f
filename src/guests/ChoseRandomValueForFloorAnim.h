#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
class Animator;
}

// Gives a room's animation a random idle: each time the watched state is entered, the
// animator's integer "RandomClip" takes a uniform value from 0 to clips - 1 (always 0 for
// fewer than two clips). The state marks its entry with an animation event named
// `stateEnteredEvent` at its start; the animator is the one on the same object.
class ChoseRandomValueForFloorAnim : public engine::Component {
public:
    // Number of alternative clips.
    int clips = 0;

    static constexpr std::string_view stateEnteredEvent = "OnStateEnter";

    // A state of `animator`'s layer `layer` was entered.
    void OnStateEnter(engine::Animator& animator, int layer);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription events_;
};
