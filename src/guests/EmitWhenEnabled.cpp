/*
 * Emits a fixed number of particles whenever it is enabled.
 */
#include "guests/EmitWhenEnabled.h"

#include "engine/render/ParticleSystem.h"

void EmitWhenEnabled::OnEnable() {
    if (particleSystem != nullptr) {
        particleSystem->Emit(numberOfParticles);
    }
}
