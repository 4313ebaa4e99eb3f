/*
 * Pauses a match and lets it go on or end. Init stops the car and the spawning, and an animation
 * event then freezes time through StopTime. Both ways out pass through ClosePopupButton, which
 * restores time and plays the leaving animation, and OnClose finishes the job. The flag
 * closingPopup keeps a late event from freezing time again.
 */
#include "frontend/PausePopup.h"

#include <optional>
#include <string>

#include "analytics/ErrorManager.h"
#include "audio/AudioManager.h"
#include "common/GameplaySession.h"
#include "common/Match.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

PausePopup& PausePopup::GetInstance(engine::GameObject& parent) {
    return Open<PausePopup>(resourcePath, &parent);
}

void PausePopup::Init() {
    if (soundImage != nullptr) {
        // Taken before DrawSwitches runs, since that may replace this image with the muted one and
        // the normal look would be lost.
        soundUnmuted = soundImage->sprite();
    }
    if (musicImage != nullptr) {
        musicUnmuted = musicImage->sprite();
    }
    BindClick(soundButton, [this] { ChangeSoundSetting(); });
    BindClick(musicButton, [this] { ChangeMusicSetting(); });
    BindClick(supportButton, [this] { ClickedSupport(); });
    BindClick(quiteGameButton, [this] { ClickedQuitGame(); });
    BindClick(backButton, [this] { ClickedQuitGame(); });
    BindClick(resumeButton, [this] { ClosePopupButton(); });
    if (animator != nullptr) {
        subscriptions_.push_back(animator->OnAnimationEvent().Subscribe([this](std::string_view e) {
            if (e == stopTimeEvent) {
                StopTime();
            }
        }));
    }
    DrawSwitches();
    if (Match* match = Match::Instance()) {
        if (Elevator_Ctl* elevator = match->Elevator()) {
            elevator->SetAllowMovement(false);
        }
        match->SetAllowSpawn(false);
        // Paired with the addition in ClosePopupButton. Opening at game time 30 and closing at
        // 30.5 adds -30 + 30.5 = 0.5, the game time that passed while the screen was open.
        match->AddPauseTime(-engine().time().time());
    }
}

void PausePopup::StopTime() {
    if (!closingPopup) {
        engine().time().SetTimeScale(0.0f);
    }
}

void PausePopup::DrawSwitches() {
    if (soundImage != nullptr) {
        soundImage->SetSprite(AudioManager::SndfxMuted() ? soundMuted : soundUnmuted);
    }
    if (musicImage != nullptr) {
        musicImage->SetSprite(AudioManager::MusicMuted() ? musicMuted : musicUnmuted);
    }
}

void PausePopup::ChangeSoundSetting() {
    AudioManager::ToggleSndfxVolume();
    DrawSwitches();
}

void PausePopup::ChangeMusicSetting() {
    AudioManager::ToggleMusicVolume();
    DrawSwitches();
}

void PausePopup::ClickedSupport() {
    ErrorManager* errors = ErrorManager::Instance();
    // Without a reporter the fixed text is shown; an empty optional clears the label.
    std::optional<std::string> answer =
        errors != nullptr ? errors->SendSupportEmail()
                          : std::optional<std::string>(ErrorManager::noSupportAddressText);
    if (supportText != nullptr) {
        supportText->SetText(answer.value_or(""));
    }
}

void PausePopup::ClickedQuitGame() {
    if (leaving()) {
        return;
    }
    closingPopup = true;
    engine().time().SetTimeScale(1.0f);
    if (Match* match = Match::Instance()) {
        GameplaySession& session = match->Session();
        session.quitGame = true;
        session.forcedGameOver = true;
        // Ends the match before closing, so that OnClose finds it over and does not set the car
        // and the spawning going again.
        match->GameOver(nullptr);
    }
    ClosePopupButton();
}

void PausePopup::ClosePopupButton() {
    if (leaving()) {
        return;
    }
    closingPopup = true;
    if (Match* match = Match::Instance()) {
        match->AddPauseTime(engine().time().time());
    }
    // Time must run again before the match can go on, and closingPopup is already set, so StopTime
    // cannot undo this.
    engine().time().SetTimeScale(1.0f);
    PlayOut();
}

void PausePopup::OnClose() {
    onPopupClosed_.Raise();
    Match* match = Match::Instance();
    if (match != nullptr && !match->IsOver()) {
        if (Elevator_Ctl* elevator = match->Elevator()) {
            elevator->SetAllowMovement(true);
        }
        match->SetAllowSpawn(true);
    }
}

engine::Button* PausePopup::ContinueButton() const {
    // A leaving screen offers no button, so it cannot be resumed twice.
    return leaving() ? nullptr : resumeButton;
}

bool PausePopup::Back() {
    ClosePopupButton();
    return true;
}

void PausePopup::OnDestroy() {
    // When closingPopup is set, the closing path has already restored the time scale.
    if (!closingPopup) {
        // Gone with its scene while open: the next scene runs on normal time.
        engine().time().SetTimeScale(1.0f);
    }
}
