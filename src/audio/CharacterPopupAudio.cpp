#include "audio/CharacterPopupAudio.h"

#include "engine/audio/AudioSource.h"

void CharacterPopupAudio::Start() {
    voiceAudio = &CreateAudioSource(voiceClip, AudioChannel::SndFx, false, false);
    outAudio = &CreateAudioSource(outClip, AudioChannel::SndFx, false, false);
}

void CharacterPopupAudio::PlayVoiceAudio() {
    if (voiceAudio != nullptr) {
        voiceAudio->Play();
    }
}

void CharacterPopupAudio::PlayOutAudio() {
    if (outAudio != nullptr) {
        outAudio->Play();
    }
}
