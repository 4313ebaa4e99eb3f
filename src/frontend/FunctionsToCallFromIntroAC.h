#pragma once

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
class AudioSource;
}

// The main menu's intro animation calls the menu through these hooks, named as the events
// of its timeline (animators/MenuIntro): GetMainMenuUI shows the menu, CallLoop marks the
// looping part, GoToGameplay presses play (a first start goes into the tutorial match),
// PlayIntroSfx plays the intro's sound. It sits beside the intro's animator.
class FunctionsToCallFromIntroAC : public engine::Component {
public:
    engine::AudioSource* introSfxAudioSource = nullptr;

    void GetMainMenuUI();
    void CallLoop();
    void GoToGameplay();
    void PlayIntroSfx();

    void Awake() override;

private:
    engine::Subscription events_;
};
