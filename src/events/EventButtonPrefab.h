#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

// The art of an event's bubble: the light ray behind the bubble spins without end.
class EventButtonPrefab : public engine::Component {
public:
    // The light-ray picture behind the bubble.
    engine::Transform* ray = nullptr;

    // Seconds of one full turn of the ray.
    static constexpr float spinTime = 3.5f;

    // Hiding the button kills the tweens under it, so the spin starts again each time the
    // art is shown.
    void OnEnable() override;
};
