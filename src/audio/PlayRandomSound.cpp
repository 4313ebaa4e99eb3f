/*
 * Draws a new clip each time the component is enabled, and does nothing when there is no source or
 * no clip.
 */
#include "audio/PlayRandomSound.h"

#include "engine/audio/AudioSource.h"

void PlayRandomSound::OnEnable() {
    if (audioSource == nullptr) {
        audioSource = GetComponent<engine::AudioSource>();
    }
    if (audioSource == nullptr || audioClips.empty()) {
        return;
    }
    audioSource->SetClip(
        audioClips[static_cast<size_t>(draws_.Range(0, static_cast<int>(audioClips.size())))]);
    if (playOnAwake) {
        audioSource->Play();
    }
}
