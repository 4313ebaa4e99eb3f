/*
 * Shows a match's earnings and pays them out once. Init does the work in a fixed order: sum, best
 * score, permanent doubler, video offer, because each later step reads the `coins` left by the one
 * before. A watched video may double `coins` again, and CollectButtonClicked pays whatever it then
 * holds, less `credited_`. `collected_` ends the screen's work: after it, further clicks and late
 * video results are ignored.
 */
#include "frontend/ResultScreenPopup.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "analytics/AnalyticsManager.h"
#include "common/GameplaySession.h"
#include "common/Match.h"
#include "common/RewardData.h"
#include "common/RewardType.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tweens/TweenTargets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/Review_Ctl.h"
#include "frontend/SceneFader.h"
#include "progress/PlayerDataManager.h"
#include "progress/VideoAdsManager.h"
#include "run/GameManager.h"

ResultScreenPopup& ResultScreenPopup::GetInstance(engine::GameObject& parent) {
    return Open<ResultScreenPopup>(resourcePath, &parent);
}

// `credited_` stays at the undoubled mission coins while `coins` grows, so the difference is what
// the balance still lacks. With 30 delivery and 20 mission coins, `coins` is 50 and `credited_`
// 20, and collect adds 30. The doubler makes `coins` 100 and collect adds 80; a video on top makes
// it 200 and collect adds 180.
void ResultScreenPopup::Init(int catering, int missions) {
    coins = catering + missions;
    credited_ = missions;
    CountUp(collectText, "", coins);
    CountUp(cateringText, "+", catering);
    CountUp(missionsText, "+", missions);
    if (newBestRibbon != nullptr) {
        newBestRibbon->SetActive(false);
    }
    if (doublerBadge != nullptr) {
        doublerBadge->SetActive(false);
    }
    // Must run before the doubling below, since SetNewHighscore stores `coins` as it stands: 50
    // doubled to 100 does not beat a best of 60. An equal score is not a new best.
    if (PlayerDataManager::HighScore() < coins) {
        SetNewHighscore();
    }
    if (PlayerDataManager::GetPlayerData().hasDoubler) {
        coins *= 2;
        DoublerAnimation();
    }
    if (collectButton != nullptr) {
        subscriptions_.push_back(
            collectButton->onClick().Subscribe([this] { CollectButtonClicked(); }));
    }
    VideoAdsManager* videos = VideoAdsManager::Instance(engine());
    // The readiness question stands last, so it is asked only when there is a manager, something
    // to double and a button to press.
    if (videos != nullptr && coins > 0 && videoButton != nullptr &&
        videos->IsVideoReadyFor(noVideoLocation)) {
        videoClick_ = videoButton->onClick().Subscribe([this] { VideoButtonClicked(); });
        if (videoCoinsText != nullptr) {
            // `coins` already includes the permanent doubler here: 50 became 100, so the offer
            // reads 200.
            videoCoinsText->SetText(std::to_string(2 * coins));
        }
    } else {
        HideVideoOffer();
        // Asked for nothing when there is nothing to double, so not pre-loaded by the question.
        if (videos != nullptr && coins <= 0) {
            videos->CacheAllRewardedVideos();
        }
    }
    if (animator != nullptr) {
        subscriptions_.push_back(animator->OnAnimationEvent().Subscribe([this](std::string_view e) {
            if (e == analyticsEvent) {
                CallAnalytics();
            }
        }));
    }
    if (debugPanel != nullptr) {
        debugPanel->SetActive(engine().application().isDevelopmentBuild());
        SetDebugText();
    }
}

// Writes the zero at once, then lets a tween rewrite the text up to `amount`. The amount is passed
// by value, so a later doubling of `coins` does not move the target.
void ResultScreenPopup::CountUp(engine::Text* text, const char* prefix, int amount) {
    if (text == nullptr) {
        return;
    }
    std::string lead = prefix;
    text->SetText(lead + "0");
    // The running value is shared by the tween's getter and setter, which both outlive this call,
    // so it cannot be a local variable.
    auto shown = std::make_shared<float>(0.0f);
    engine::TweenFloatOf(
        text->gameObject(), [shown] { return *shown; },
        [shown, text, lead](float value) {
            *shown = value;
            // Rounded rather than cut off, so 49.7 shows as 50.
            text->SetText(lead + std::to_string(static_cast<int>(std::lround(value))));
        },
        static_cast<float>(amount), countUpTime)
        .SetEase(engine::Ease::OutQuad);
}

void ResultScreenPopup::SetNewHighscore() {
    PlayerDataManager::SetHighscore(coins);
    if (newBestRibbon != nullptr) {
        newBestRibbon->SetActive(true);
    }
    // The score is stored by now, so it is kept even when there is no review controller. The check
    // may open the rate-us panel over this screen.
    if (Review_Ctl* review = Review_Ctl::Instance()) {
        review->CheckAndShowReviewFLow();
    }
}

// Expects `coins` to be doubled already. It changes texts and scale, not the amount to collect.
void ResultScreenPopup::DoublerAnimation() {
    if (doublerBadge != nullptr) {
        doublerBadge->SetActive(true);
    }
    int doubled = coins;
    for (engine::Text* text : {collectText, videoCoinsText}) {
        if (text == nullptr) {
            continue;
        }
        // The video label promises one more doubling than the sum: with `coins` at 100 the sum
        // becomes 100 and the label 200.
        int shown = text == collectText ? doubled : 2 * doubled;
        engine::Transform& scaled = text->transform();
        // Reduced motion: the numbers change without growing.
        float popScale = engine().presentation().reducedMotion() ? 1.0f : doublerScale;
        // The new number is written when the growth ends, at 0.35 + 0.4 = 0.75 seconds. That is
        // later than the 0.6 seconds of CountUp, which would otherwise write over it. With a scale
        // of 1 the tween still runs and keeps this timing.
        engine::ScaleTo(scaled, popScale, doublerStepTime)
            .SetDelay(doublerDelay)
            .OnComplete([text, shown, &scaled] {
                text->SetText(std::to_string(shown));
                engine::ScaleTo(scaled, 1.0f, doublerStepTime);
            });
    }
}

// Switches off the button's parent, so whatever is grouped with the button goes too. A button
// without a parent stays as it is.
void ResultScreenPopup::HideVideoOffer() {
    if (videoButton != nullptr && videoButton->gameObject().parent() != nullptr) {
        videoButton->gameObject().parent()->SetActive(false);
    }
}

void ResultScreenPopup::VideoButtonClicked() {
    VideoAdsManager* videos = VideoAdsManager::Instance(engine());
    if (videos == nullptr || collected_) {
        return;
    }
    // Set before the video plays, because VideoAdWatched checks this reward's type before it
    // doubles anything.
    videos->currentReward = RewardData(RewardType::DoubleCoins, 0);
    // The video can end after the screen is gone, so the callback holds a reference it can test
    // instead of `this`; the result is then dropped.
    engine::Ref<engine::Component> self = ref();
    videos->PlayRewardVideo(videos->currentReward, [self](bool rewardEarned) {
        if (auto* screen = static_cast<ResultScreenPopup*>(self.Get())) {
            screen->VideoAdWatched(rewardEarned);
        }
    });
}

// A result that arrives after collecting is ignored: the coins have been paid, and doubling
// `coins` then would change the text but not the balance.
void ResultScreenPopup::VideoAdWatched(bool rewardEarned) {
    VideoAdsManager* videos = VideoAdsManager::Instance(engine());
    if (!rewardEarned || videos == nullptr ||
        videos->currentReward.RewardType != RewardType::DoubleCoins || collected_) {
        return;
    }
    if (Match* match = Match::Instance()) {
        match->Session().watchAdvertToDoubleScore = true;
    }
    coins *= 2;
    if (collectText != nullptr) {
        collectText->SetText(std::to_string(coins));
    }
    HideVideoOffer();
}

void ResultScreenPopup::CollectButtonClicked() {
    if (collected_) {
        return;
    }
    // Set before anything else, so a second click during the closing animation or the fade cannot
    // pay again.
    collected_ = true;
    PlayOut();
    // Nothing is added when the sum is all mission coins and undoubled. With 20 mission coins and
    // the doubler, 40 - 20 = 20 is still due.
    if (coins > credited_) {
        PlayerDataManager::AddCoins(coins - credited_, false);
    }
    // The fader covers the change of scene; without one the game manager changes it directly.
    if (SceneFader* fader = SceneFader::Instance()) {
        fader->FadeToScene("MainMenu");
    } else if (GameManager* gameManager = GameManager::Instance()) {
        gameManager->ChangeScene("MainMenu");
    }
}

void ResultScreenPopup::CallAnalytics() {
    if (analyticsSent_) {
        return;
    }
    // Marked before the lookups, so a repeated animation event does nothing, even if the first
    // found no match or no analytics.
    analyticsSent_ = true;
    Match* match = Match::Instance();
    AnalyticsManager* analytics = AnalyticsManager::Instance(engine());
    if (match != nullptr && analytics != nullptr) {
        analytics->GameOver(match->Session());
    }
}

// The order of `values` must follow the order of the `debugTexts` slots. Each value is appended to
// the text already there, which serves as its label, so a second call would append the numbers
// again.
void ResultScreenPopup::SetDebugText() {
    Match* match = Match::Instance();
    if (match == nullptr) {
        return;
    }
    const GameplaySession& session = match->Session();
    // The length is in seconds: 45 deliveries in 90 seconds are 1.5 minutes, shown as 30.0 per
    // minute. A length of zero gives 0.0 instead of a division by zero.
    float minutes = static_cast<float>(session.sessionLeght) / 60.0f;
    float perMinute =
        minutes > 0.0f ? static_cast<float>(session.charactersDelivered) / minutes : 0.0f;
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f", static_cast<double>(perMinute));
    const std::array<std::string, 7> values = {
        rate,
        std::to_string(session.charactersDelivered),
        std::to_string(session.sessionLeght),
        std::to_string(session.charactersDelivered - session.specialCharactersDelivered),
        std::to_string(session.specialCharactersDelivered),
        std::to_string(session.totalCoins),
        std::to_string(session.totalCoinsFromMissions)};
    for (size_t i = 0; i < debugTexts.size(); ++i) {
        if (debugTexts[i] != nullptr) {
            debugTexts[i]->SetText(debugTexts[i]->text() + values[i]);
        }
    }
}

engine::Button* ResultScreenPopup::ContinueButton() const {
    // Null once collected, so the button is not offered again while the screen leaves.
    return collected_ ? nullptr : collectButton;
}
