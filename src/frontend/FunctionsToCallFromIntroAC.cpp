/*
 * Passes named events of the intro animation on to the main menu and to the intro's sound. Awake
 * subscribes to the animator and keeps the subscription in a member; without an animator no event
 * arrives. The menu is looked up when an event fires, so it need not exist when this component
 * wakes.
 */
#include "frontend/FunctionsToCallFromIntroAC.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "frontend/MainMenu_UI_Ctl.h"

void FunctionsToCallFromIntroAC::Awake() {
    if (auto* animator = GetComponent<engine::Animator>()) {
        events_ = animator->OnAnimationEvent().Subscribe([this](std::string_view name) {
            // The names must match the timeline's spelling exactly; an unknown name is ignored.
            if (name == "GetMainMenuUI") {
                GetMainMenuUI();
            } else if (name == "CallLoop") {
                CallLoop();
            } else if (name == "GoToGameplay") {
                GoToGameplay();
            } else if (name == "PlayIntroSfx") {
                PlayIntroSfx();
            }
        });
    }
}

void FunctionsToCallFromIntroAC::GetMainMenuUI() {
    if (MainMenu_UI_Ctl* menu = MainMenu_UI_Ctl::Instance()) {
        menu->GetInUI();
    }
}

void FunctionsToCallFromIntroAC::CallLoop() {}

void FunctionsToCallFromIntroAC::GoToGameplay() {
    if (MainMenu_UI_Ctl* menu = MainMenu_UI_Ctl::Instance()) {
        menu->PlayButtonPressed();
    }
}

void FunctionsToCallFromIntroAC::PlayIntroSfx() {
    if (introSfxAudioSource != nullptr) {
        introSfxAudioSource->Play();
    }
}
