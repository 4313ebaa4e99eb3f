#pragma once

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

// A burst of particles each time its object is activated: the coin and confetti effects
// that the pool hands out.
class EmitWhenEnabled : public engine::Component {
public:
    engine::ParticleSystem* particleSystem = nullptr;
    int numberOfParticles = 15;

    void OnEnable() override;
};
