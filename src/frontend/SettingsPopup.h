#pragma once

#include <vector>

#include "common/AccessibilityOptions.h"
#include "engine/core/Events.h"
#include "frontend/Popup.h"

namespace engine {
class Button;
class GameObject;
class SettingsStore;
class Text;
}  // namespace engine

// The settings screen of the main menu: the game's version, the two switches (sound effects
// and music, the stored volume settings of AudioManager: a switch turned off silences its
// channel at once), the accessibility options (AccessibilityOptions, each a button whose
// caption says its name and "ON" or "OFF", applied at once), the credits, a support mail,
// and close. Restarting is not offered yet: its button shows disabled.
//
// Made without a parent (the main menu moves it under its screen layer) and initialised by
// the opener. Close plays "Out"; its end removes the screen and raises OnPopupClosed.
class SettingsPopup : public Popup {
public:
    static constexpr const char* resourcePath = "Popups/Popup.Settings";

    // A new settings screen under `parent`, or as a root of the running game's scene.
    static SettingsPopup& GetInstance(engine::GameObject* parent = nullptr);

    engine::Button* soundButton = nullptr;
    engine::Button* musicButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* restartButton = nullptr;
    engine::Button* creditsButton = nullptr;
    engine::Button* supportButton = nullptr;
    // The on and off looks of each switch.
    engine::GameObject* soundMuted = nullptr;
    engine::GameObject* soundUnmuted = nullptr;
    engine::GameObject* musicMuted = nullptr;
    engine::GameObject* musicUnmuted = nullptr;
    // "v" followed by the application's version.
    engine::Text* versionText = nullptr;
    // Where support's answer shows when no mail program could be asked.
    engine::Text* supportText = nullptr;
    // One button per accessibility option, and where they are stored.
    struct OptionSwitch {
        AccessibilityOptions::Option option = AccessibilityOptions::Option::ReducedMotion;
        engine::Button* button = nullptr;
        engine::Text* caption = nullptr;
    };
    std::vector<OptionSwitch> optionSwitches;
    engine::SettingsStore* settings = nullptr;

    // Writes the version, wires the buttons and draws both switches.
    void Init();
    void ChangeSoundSetting();
    void ChangeMusicSetting();
    void ChangeOption(AccessibilityOptions::Option option);
    // Opens the credits over this screen.
    void OpenCredits();
    void ClickedSupport();
    // Plays "Out"; the screen goes at its end.
    void ClosePopupButton();
    // Raised when the screen is gone.
    engine::Events<>& OnPopupClosed() { return onPopupClosed_; }

    engine::Button* ContinueButton() const override;
    // The back key closes the screen, as its close button does.
    bool Back() override;

protected:
    void OnClose() override;

private:
    void DrawSwitches();
    void DrawOptions();

    engine::Events<> onPopupClosed_;
};
