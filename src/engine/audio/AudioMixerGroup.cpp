/*
 * Converts decibels to an amplitude factor: -20 dB gives 0.1.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <cmath>

namespace engine {

float AudioMixerGroup::Gain() const {
    if (volumeDb_ <= silenceDb) {
        return 0.0f;
    }
    return std::pow(10.0f, volumeDb_ / 20.0f);
}

}  // namespace engine
