#pragma once

#include <filesystem>

#include "PcmBuffer.h"
#include "Score.h"
#include "engine/core/Result.h"

// Plays a score through FluidSynth with a General MIDI soundfont into a stereo loop: the
// piece is played twice and a little of a third time, the second pass is kept, so the
// loop's start already carries the reverb and the notes that ring over its end, and the
// seam is crossfaded. Then it is brought to the score's loudness, with at least 1 dB of
// headroom left. The same score gives the same samples on every render.
class ScoreSynth {
public:
    static engine::Result<PcmBuffer> Render(const Score& score,
                                            const std::filesystem::path& soundfont);
};
