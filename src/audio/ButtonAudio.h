#pragma once

#include "audio/BaseAudio.h"
#include "engine/core/Subscription.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The click of a button: put beside the button, it plays `buttonAudio` on every click. The
// sound plays from an object of its own (the button's name followed by "Audio"), so a
// click that closes the button's screen is still heard to its end.
class ButtonAudio : public BaseAudio {
public:
    explicit ButtonAudio(const engine::AudioClip* clip) : buttonAudio(clip) {}

    const engine::AudioClip* buttonAudio = nullptr;
    engine::AudioSource* audioSource = nullptr;

    void PlayAudio();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Subscription click_;
    // The source's object is a root of its own, which may go before the button does.
    engine::Ref<engine::Component> source_;
};
