/*
 * Makes two sources, one on the pop-up and one on a separate object, and plays them on the
 * animator's events or on a direct call.
 */
#include "audio/CharacterPopupAudio.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"

void CharacterPopupAudio::Awake() {
    voiceAudio = &CreateAudioSource(voiceClip, AudioChannel::SndFx, false, false);
    outAudio = &CreateAudioSource(outClip, AudioChannel::SndFx, false, false, true);
    out_ = outAudio->ref();
    if (engine::Animator* animator = GetComponent<engine::Animator>()) {
        animationEvents_ = animator->OnAnimationEvent().Subscribe([this](std::string_view event) {
            if (event == voiceEvent) {
                PlayVoiceAudio();
            } else if (event == outEvent) {
                PlayOutAudio();
            }
        });
    }
}

void CharacterPopupAudio::PlayVoiceAudio() {
    if (voiceAudio != nullptr) {
        voiceAudio->Play();
    }
}

void CharacterPopupAudio::PlayOutAudio() {
    // The Ref guards outAudio, whose object may go on its own. voiceAudio sits on the pop-up's
    // object, so a null test, for calls before Awake, does there.
    if (out_) {
        outAudio->Play();
    }
}

void CharacterPopupAudio::OnDestroy() {
    DestroyWhenDone(out_);
    outAudio = nullptr;
}
