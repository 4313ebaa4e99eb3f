#pragma once

#include "engine/audio/AudioOutput.h"

namespace engine {

// The output of a run without a sound device: hears everything, plays nothing.
class NullAudioOutput final : public AudioOutput {
public:
    void OnVoiceStarted(const Voice& voice) override;
    void OnVoiceChanged(const Voice& voice) override;
    void OnVoicePaused(const AudioSource& source, bool paused) override;
    void OnVoiceStopped(const AudioSource& source, bool oneShotsToo) override;
    void OnOneShot(const Voice& voice) override;
};

}  // namespace engine
