#include "engine/audio/NullAudioOutput.h"

namespace engine {

void NullAudioOutput::OnVoiceStarted(const Voice& /*voice*/) {}

void NullAudioOutput::OnVoiceChanged(const Voice& /*voice*/) {}

void NullAudioOutput::OnVoicePaused(const AudioSource& /*source*/, bool /*paused*/) {}

void NullAudioOutput::OnVoiceStopped(const AudioSource& /*source*/, bool /*oneShotsToo*/) {}

void NullAudioOutput::OnOneShot(const Voice& /*voice*/) {}

}  // namespace engine
