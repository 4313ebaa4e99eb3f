#include "guests/EmitWhenEnabled.h"

#include "engine/ParticleSystem.h"

void EmitWhenEnabled::OnEnable() {
    if (particleSystem != nullptr) {
        particleSystem->Emit(numberOfParticles);
    }
}
