/*
 * Connects the buttons of the settings screen to the audio and accessibility settings and shows
 * their current state. Init makes the connections and draws everything once. From then on a press
 * changes the setting where it is kept and the captions or looks are drawn again from there, so
 * the popup holds no copy that could disagree. Closing goes through PlayOut, and OnClose then
 * tells the subscribers.
 */
#include "frontend/SettingsPopup.h"

#include <optional>
#include <string>

#include "analytics/ErrorManager.h"
#include "audio/AudioManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/CreditsPopup.h"

namespace {

// A look left unassigned is skipped, so a screen may have only one of the pair.
void Show(engine::GameObject* look, bool shown) {
    if (look != nullptr) {
        look->SetActive(shown);
    }
}

}  // namespace

SettingsPopup& SettingsPopup::GetInstance(engine::GameObject* parent) {
    return Open<SettingsPopup>(resourcePath, parent);
}

void SettingsPopup::Init() {
    if (versionText != nullptr) {
        versionText->SetText("v" + engine().application().version());
    }
    BindClick(soundButton, [this] { ChangeSoundSetting(); });
    BindClick(musicButton, [this] { ChangeMusicSetting(); });
    BindClick(creditsButton, [this] { OpenCredits(); });
    BindClick(supportButton, [this] { ClickedSupport(); });
    BindClick(closeButton, [this] { ClosePopupButton(); });
    if (restartButton != nullptr) {
        restartButton->SetInteractable(false);
    }
    for (const OptionSwitch& option : optionSwitches) {
        // The handler captures this copy of the option, not the element of optionSwitches, which
        // would move if the vector grew.
        AccessibilityOptions::Option which = option.option;
        BindClick(option.button, [this, which] { ChangeOption(which); });
    }
    DrawSwitches();
    DrawOptions();
}

void SettingsPopup::DrawOptions() {
    for (const OptionSwitch& option : optionSwitches) {
        if (option.caption == nullptr) {
            continue;
        }
        // Without a settings store every caption reads OFF, and ChangeOption ignores presses.
        bool on = settings != nullptr && AccessibilityOptions::IsOn(*settings, option.option);
        option.caption->SetText(std::string(AccessibilityOptions::Caption(option.option)) +
                                (on ? ": ON" : ": OFF"));
    }
}

void SettingsPopup::ChangeOption(AccessibilityOptions::Option option) {
    if (settings == nullptr || leaving()) {
        return;
    }
    AccessibilityOptions::Toggle(*settings, engine().presentation(), option);
    DrawOptions();
}

void SettingsPopup::DrawSwitches() {
    // One reading serves both looks, so exactly one of the pair is asked to show.
    bool soundMutedNow = AudioManager::SndfxMuted();
    Show(soundMuted, soundMutedNow);
    Show(soundUnmuted, !soundMutedNow);
    bool musicMutedNow = AudioManager::MusicMuted();
    Show(musicMuted, musicMutedNow);
    Show(musicUnmuted, !musicMutedNow);
}

void SettingsPopup::ChangeSoundSetting() {
    AudioManager::ToggleSndfxVolume();
    DrawSwitches();
}

void SettingsPopup::ChangeMusicSetting() {
    AudioManager::ToggleMusicVolume();
    DrawSwitches();
}

void SettingsPopup::OpenCredits() {
    if (leaving()) {
        return;
    }
    // The credits become a sibling of this screen, not its child, and their opener has to
    // initialise them.
    CreditsPopup::GetInstance(gameObject().parent()).Init();
}

void SettingsPopup::ClickedSupport() {
    ErrorManager* errors = ErrorManager::Instance();
    // Without an ErrorManager the fixed no-address text stands in for its answer; an empty answer
    // clears whatever the text showed before.
    std::optional<std::string> answer =
        errors != nullptr ? errors->SendSupportEmail()
                          : std::optional<std::string>(ErrorManager::noSupportAddressText);
    if (supportText != nullptr) {
        supportText->SetText(answer.value_or(""));
    }
}

void SettingsPopup::ClosePopupButton() {
    PlayOut();
}

engine::Button* SettingsPopup::ContinueButton() const {
    // Once the screen is leaving there is no button left to continue with.
    return leaving() ? nullptr : closeButton;
}

bool SettingsPopup::Back() {
    ClosePopupButton();
    return true;
}

void SettingsPopup::OnClose() {
    onPopupClosed_.Raise();
}
