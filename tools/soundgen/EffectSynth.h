#pragma once

#include "EffectPatch.h"
#include "PcmBuffer.h"

// The game's own small synthesiser for sound effects: each voice is one oscillator (sine,
// triangle, band-limited square and saw, or seeded noise) with an ADSR envelope, an
// exponential pitch slide, vibrato, tremolo, a sine frequency modulator, and a resonant
// low-pass whose cutoff sweeps; the voices are summed, an echo is added, and the clip is
// brought to its peak level. A looping patch is played for an extra pass first, so its
// start carries the tails of its end, and the seam is crossfaded. Mono, and the same
// samples on every render.
class EffectSynth {
public:
    static PcmBuffer Render(const EffectPatch& patch);
};
