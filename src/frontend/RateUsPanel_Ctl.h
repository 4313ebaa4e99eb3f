#pragma once

#include <string>
#include <string_view>

#include "frontend/Popup.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Text;
}  // namespace engine

// The rate-us panel, a dialog in two steps. It first asks whether the player likes the game
// (`rateUsIntro`); yes leads to a request to rate it on the store page (`rateUsPositive`:
// rate now, or no thanks), no to an offer to write to us (`rateUsNegative`: write, or no
// thanks). Every final answer closes the panel.
//
// Rating opens ANDROID_RATE_URL followed by the package identifier; writing opens a mail to
// the error manager's support address with `subject` (ErrorManager::SendSupportEmail). Both
// addresses are settings of the game (the game manager record's `storePageUrl`,
// `supportEmail` and `supportSubject`), empty as the game ships: then the answer does not
// open a broken address, the panel stays and `noticeText` says what is missing
// (noStorePageText, ErrorManager::noSupportAddressText), and no thanks still closes it.
//
// Review_Ctl opens it on a new best score when its conditions hold, the developer panel at
// any time; it stands over the current scene until it closes. The back key is no thanks.
class RateUsPanel_Ctl : public Popup {
public:
    static constexpr const char* resourcePath = "Popups/Popup.RateUs";
    static constexpr std::string_view noStorePageText = "No store page is set up for this game.";

    // A new panel over `engine`'s current scene, on its question.
    static RateUsPanel_Ctl& GetInstance(engine::Engine& engine);

    // The store page's address without the package identifier.
    std::string ANDROID_RATE_URL;
    // The subject of the mail to support.
    std::string subject;

    // The question and the two follow-ups; one shows at a time.
    engine::GameObject* rateUsIntro = nullptr;
    engine::GameObject* rateUsPositive = nullptr;
    engine::GameObject* rateUsNegative = nullptr;
    engine::Button* introPositiveAnswer = nullptr;
    engine::Button* introNegativeAnswer = nullptr;
    engine::Button* rateUsPositivePositiveAnswer = nullptr;
    engine::Button* rateUsPositiveNegativeAnswer = nullptr;
    engine::Button* rateUsNegativePositiveAnswer = nullptr;
    engine::Button* rateUsNegativeNegativeAnswer = nullptr;
    // Under the follow-ups: what is missing when an answer cannot open its address.
    engine::Text* noticeText = nullptr;

    // The question's answers: show the positive or the negative follow-up.
    void GoToPositivePanel();
    void GoToNegativePanel();
    // Rate now: the store page, then close.
    void ShowFinalRatingPopup();
    // Write to us: the support mail, then close.
    void ShowSupportPopup();
    // No thanks.
    void CloseRateUs();

    // The built-in player declines, as a player in a hurry would.
    engine::Button* ContinueButton() const override;
    bool Back() override;

    // Wires the six buttons and shows the question.
    void Awake() override;

private:
    void ShowStep(const engine::GameObject* step);
    void Notice(std::string_view text);
};
