/*
 * Plays a click through a source on a separate object, which OnDestroy hands to DestroyWhenDone.
 */
#include "audio/ButtonAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"

void ButtonAudio::Awake() {
    if (engine::Button* button = GetComponent<engine::Button>()) {
        click_ = button->onClick().Subscribe([this] { PlayAudio(); });
    }
    audioSource = &CreateAudioSource(buttonAudio, AudioChannel::SndFx, false, false, true);
    source_ = audioSource->ref();
}

void ButtonAudio::PlayAudio() {
    // The Ref is tested because the raw pointer cannot tell that its object has gone.
    if (source_) {
        audioSource->Play();
    }
}

void ButtonAudio::OnDestroy() {
    DestroyWhenDone(source_);
    audioSource = nullptr;
}
