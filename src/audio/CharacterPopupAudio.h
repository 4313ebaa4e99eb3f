#pragma once

#include "audio/BaseAudio.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The voice and the "out" sound of a character's pop-up, played by the pop-up's animation
// as the character speaks and as the pop-up leaves.
class CharacterPopupAudio : public BaseAudio {
public:
    CharacterPopupAudio(const engine::AudioClip* voice, const engine::AudioClip* out)
        : voiceClip(voice), outClip(out) {}

    const engine::AudioClip* voiceClip = nullptr;
    const engine::AudioClip* outClip = nullptr;
    engine::AudioSource* voiceAudio = nullptr;
    engine::AudioSource* outAudio = nullptr;

    void PlayVoiceAudio();
    void PlayOutAudio();

    void Start() override;
};
