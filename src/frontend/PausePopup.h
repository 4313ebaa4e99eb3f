#pragma once

#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Subscription.h"
#include "frontend/Popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

// The pause screen of a match: it stops the car and the spawning as it opens, and its
// opening animation freezes time (StopTime, at the animation's end). Resuming lets time run
// again at once and plays "Out"; the car and the spawning come back only when "Out" has
// ended (ClosePopup). Quitting ends the match as a forced game over (no full floor) and
// leaves the same way. The sound and music switches are the stored volume settings
// (AudioManager); support asks the error reporter for a mail and shows its answer.
//
// It runs on real time (its animator is unscaled), since it stops the game's own.
class PausePopup : public Popup {
public:
    static constexpr const char* resourcePath = "Popups/Popup.Pause";

    // A new pause screen under `parent` (the HUD's screen root).
    static PausePopup& GetInstance(engine::GameObject& parent);

    engine::Button* soundButton = nullptr;
    engine::Button* musicButton = nullptr;
    engine::Button* supportButton = nullptr;
    engine::Button* quiteGameButton = nullptr;
    engine::Button* backButton = nullptr;
    // Resumes the match.
    engine::Button* resumeButton = nullptr;
    engine::Image* soundImage = nullptr;
    engine::Image* musicImage = nullptr;
    const engine::Sprite* soundMuted = nullptr;
    const engine::Sprite* musicMuted = nullptr;
    // Taken from the switches' images as the screen opens.
    const engine::Sprite* soundUnmuted = nullptr;
    const engine::Sprite* musicUnmuted = nullptr;
    // Where support's answer shows when no mail program could be asked.
    engine::Text* supportText = nullptr;
    // The screen is closing: time no longer freezes.
    bool closingPopup = false;

    // Opens: takes the switches' looks, wires the buttons, stops the car and the spawning
    // and takes the game time off the match's pause time.
    void Init();
    // Freezes time, unless the screen is closing; the end of the opening animation.
    void StopTime();
    void ChangeSoundSetting();
    void ChangeMusicSetting();
    void ClickedSupport();
    // Ends the match (forced, no full floor) and closes.
    void ClickedQuitGame();
    // Lets time run, adds the game time back to the match's pause time, plays "Out".
    void ClosePopupButton();
    // Raised when the screen is gone.
    engine::Events<>& OnPopupClosed() { return onPopupClosed_; }

    engine::Button* ContinueButton() const override;
    // The back key resumes, as the resume button does.
    bool Back() override;
    void OnDestroy() override;

    // The opening animation's event that freezes time.
    static constexpr const char* stopTimeEvent = "StopTime";

protected:
    // Raises OnPopupClosed and lets the car and the spawning go again, unless the match is
    // over.
    void OnClose() override;

private:
    void DrawSwitches();

    std::vector<engine::Subscription> subscriptions_;
    engine::Events<> onPopupClosed_;
};
