#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Subscription.h"
#include "engine/coroutines/Task.h"
#include "frontend/Popup.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

struct FloorSO;

// The credits: who made the game and what it is built with, with both buttons (close and
// OK) closing the screen. It also keeps the secret room: holding the title logo for
// `timeForSecretRoomUnlock` seconds of real time, without letting go, unlocks the room
// "Tinkerden" (saved at once) and shows it in a short reveal. Letting go earlier starts the
// count again; a player who owns the room already finds a note instead, and holding does
// nothing. The logo grows a little while it is held, so the hold can be felt.
class CreditsPopup : public Popup {
public:
    static constexpr const char* resourcePath = "Popups/Popup.Credits";
    // The key of the room the logo unlocks.
    static constexpr std::string_view secretRoom = "Tinkerden";

    // One row: what (a role, a library) and who or under which licence.
    struct Credit {
        std::string_view what;
        std::string_view who;
    };
    struct Section {
        std::string_view heading;
        std::vector<Credit> credits;
    };
    // The credits, in the order they show.
    static const std::vector<Section>& Credits();

    // A new credits screen under `parent`, or as a root of the running game's scene.
    static CreditsPopup& GetInstance(engine::GameObject* parent = nullptr);

    engine::Button* closeButton = nullptr;
    engine::Button* okButton = nullptr;
    // The title logo, held to unlock the secret room.
    engine::Button* logoButton = nullptr;
    float timeForSecretRoomUnlock = 5.0f;
    // The secret room is owned: set as the screen opens, and by the unlock.
    bool secretAlreadyUnlocked = false;
    // The reveal, hidden until the unlock: the room's picture and name pop in, stay a
    // moment and fade away.
    engine::GameObject* secretReveal = nullptr;
    engine::Image* secretRoomPicture = nullptr;
    engine::Text* secretRoomName = nullptr;
    engine::AudioSource* secretRevealSound = nullptr;
    float revealPopTime = 0.4f;
    float revealHoldTime = 2.5f;
    float revealFadeTime = 0.4f;
    // Says that the secret room is owned; shown while it is.
    engine::Text* secretNote = nullptr;
    // How much larger the logo is at the end of the hold.
    float logoGrowth = 0.1f;

    // Notes whether the secret room is owned and wires both buttons.
    void Init();
    // Plays "Out"; the screen goes at its end.
    void ClosePopupButton();
    // Raised when the screen is gone.
    engine::Events<>& OnPopupClosed() { return onPopupClosed_; }
    // Seconds the logo has been held without letting go.
    double heldSeconds() const { return heldSeconds_; }

    engine::Button* ContinueButton() const override;
    // The back key closes the screen, as its buttons do.
    bool Back() override;
    void Update() override;

protected:
    void OnClose() override;

private:
    // The secret room's record while it is locked; null when it is owned or unknown.
    static const FloorSO* LockedSecretRoom();
    void UnlockSecretRoom();
    void ShowNote();
    void GrowLogo(float share);
    engine::Task Reveal();

    double heldSeconds_ = 0.0;
    std::vector<engine::Subscription> subscriptions_;
    engine::Events<> onPopupClosed_;
};
