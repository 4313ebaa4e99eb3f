#pragma once

#include <array>
#include <vector>

#include "engine/core/Subscription.h"
#include "frontend/Popup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The last screen of a match: the delivery coins and the mission coins, counting up, and
// their sum to collect. A sum above the best score is the new best score (stored before any
// doubling, with the review check after it); the permanent doubler doubles the sum; a
// rewarded video can double it again (offered only while a video is ready and there is
// something to double). Collect brings the player's coins up by the sum and goes back to
// the main menu; it is the only way out, and the only way the delivery coins are kept. The
// mission coins are in the balance already (the missions credit them as they mark them
// paid), so collect adds the sum less those.
//
// The screen reports the match's end to analytics when its opening animation ends
// (CallAnalytics), after the best score has been stored.
class ResultScreenPopup : public Popup {
public:
    static constexpr const char* resourcePath = "Popups/Popup.ResultScreen";
    // Where analytics hears that no video was ready for the double-coins offer.
    static constexpr const char* noVideoLocation = "ResultScreen";

    // A new result screen under `parent` (the HUD's screen root).
    static ResultScreenPopup& GetInstance(engine::GameObject& parent);

    engine::Button* collectButton = nullptr;
    engine::Button* videoButton = nullptr;
    engine::Text* collectText = nullptr;
    engine::Text* cateringText = nullptr;
    engine::Text* missionsText = nullptr;
    engine::Text* videoCoinsText = nullptr;
    // Shown with a new best score, and while the doubler doubles.
    engine::GameObject* newBestRibbon = nullptr;
    engine::GameObject* doublerBadge = nullptr;
    // Coins to collect.
    int coins = 0;
    // The match's statistics, shown in development builds.
    engine::GameObject* debugPanel = nullptr;
    std::array<engine::Text*, 7> debugTexts{};

    // Fills the screen with the match's delivery coins and mission coins (the latter already
    // credited to the balance).
    void Init(int catering, int missions);
    // Adds the coins not yet in the balance to the player's and goes back to the main menu.
    // Once.
    void CollectButtonClicked();
    // Plays a "DoubleCoins" video with the screen's own completion.
    void VideoButtonClicked();
    // The video's end: a reward earned for "DoubleCoins" doubles the coins and the offer goes.
    void VideoAdWatched(bool rewardEarned);
    // Reports the match's end to analytics; the end of the opening animation.
    void CallAnalytics();
    // Appends the match's statistics to the debug texts.
    void SetDebugText();

    engine::Button* ContinueButton() const override;

    // The opening animation's event that reports the match's end.
    static constexpr const char* analyticsEvent = "CallAnalytics";
    // How the amounts count up as the screen opens.
    static constexpr float countUpTime = 0.6f;
    // The doubler's animation of the sum.
    static constexpr float doublerDelay = 0.35f;
    static constexpr float doublerScale = 1.3f;
    static constexpr float doublerStepTime = 0.4f;

private:
    void SetNewHighscore();
    void DoublerAnimation();
    void HideVideoOffer();
    void CountUp(engine::Text* text, const char* prefix, int amount);

    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription videoClick_;
    // Mission coins of `coins` that the missions have already put in the balance.
    int credited_ = 0;
    bool collected_ = false;
    bool analyticsSent_ = false;
};
