#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/PostMatchMissionsPopup.h"
#include "frontend/RateUsPanel_Ctl.h"
#include "frontend/ResultScreenPopup.h"
#include "frontend/ReviewConditions.h"
#include "frontend/Review_Ctl.h"
#include "frontend/ScreensFixture.h"
#include "match/Gameplay_Ctl.h"
#include "match/UI_Ctl.h"
#include "progress/PlayerDataManager.h"

namespace {

class ResultScreenTest : public ScreensFixture {
protected:
    // A match that earns `catering` coins and, with an Easy mission it completes, `missions`
    // mission coins; it ends and plays out its post-match screen.
    ResultScreenPopup& EndWith(int catering, int missions) {
        Mission easy = Made("Workload", "Easy", 10, 9);
        easy.coinRew = missions;
        std::vector<Mission> set = {easy, Made("Steady", "Medium", 40, 0),
                                    Made("Atlas", "Hard", 5, 0)};
        SaveRecord(set, At(12, 0, 0), 500, best_, doubler_);
        LoadMatch();
        StopSpawning();
        match().currentGameplaySession.charactersDelivered = 1;
        match().AddCoinsToSession(catering);
        match().GameOver(nullptr);
        EXPECT_NE(Top<PostMatchMissionsPopup>(), nullptr);
        ResultScreenPopup* result = WaitFor<ResultScreenPopup>(20.0f);
        EXPECT_NE(result, nullptr);
        // The amounts count up and the doubler shows its sum.
        StepSeconds(1.5f);
        return *result;
    }

    bool Logged(const std::string& line) const {
        return std::find(logLines().begin(), logLines().end(), line) != logLines().end();
    }

    int best_ = 100;
    bool doubler_ = false;
};

struct ResultCase {
    const char* name;
    int best;
    bool doubler;
    // Shown and collected; the best score afterwards.
    int collected;
    int bestAfter;
};

class ResultSumTest : public ResultScreenTest, public ::testing::WithParamInterface<ResultCase> {};

// 120 delivery coins and 30 mission coins: the best score is the sum before any doubling,
// the doubler doubles what is collected.
TEST_P(ResultSumTest, CollectsTheSumAndKeepsTheBestScoreBeforeTheDoubler) {
    const ResultCase& c = GetParam();
    best_ = c.best;
    doubler_ = c.doubler;
    ResultScreenPopup& result = EndWith(120, 30);
    EXPECT_EQ(result.cateringText->text(), "+120");
    EXPECT_EQ(result.missionsText->text(), "+30");
    EXPECT_EQ(result.collectText->text(), std::to_string(c.collected));
    EXPECT_EQ(result.coins, c.collected);
    bool newBest = c.bestAfter != c.best;
    EXPECT_EQ(result.newBestRibbon->activeSelf(), newBest);
    EXPECT_EQ(result.doublerBadge->activeSelf(), c.doubler);
    EXPECT_EQ(match().currentGameplaySession.isHighScore, newBest);
    EXPECT_EQ(Logged("MoreThan12HoursSinceFirstLaunch: False"), newBest) << "the review check";
    EXPECT_EQ(Saved().highestScore, c.bestAfter);
    EXPECT_EQ(match().currentGameplaySession.totalScore, 150);
    EXPECT_EQ(Saved().coins, 500) << "nothing is kept before collect";

    Tap(*result.collectButton);
    EXPECT_EQ(Saved().coins, 500 + c.collected);
    ASSERT_TRUE(
        StepUntil([this] { return engine.scenes().activeSceneName() == "MainMenu"; }, 2.0f));
    EXPECT_EQ(PlayerDataManager::Coins(), 500 + c.collected);
    EXPECT_EQ(Saved().highestScore, c.bestAfter);
}

INSTANTIATE_TEST_SUITE_P(Sums, ResultSumTest,
                         ::testing::Values(ResultCase{"NewBest", 100, false, 150, 150},
                                           ResultCase{"NewBestWithTheDoubler", 100, true, 300, 150},
                                           ResultCase{"NoNewBest", 200, false, 150, 200}),
                         [](const ::testing::TestParamInfo<ResultCase>& info) {
                             return info.param.name;
                         });

// The double-coins offer shows only while a video is ready and there is something to
// double; a video that is not watched to its end changes nothing.
TEST_F(ResultScreenTest, TheDoubleCoinsVideoDoublesOnlyWhenWatched) {
    adsMediator().ready = true;
    ResultScreenPopup& result = EndWith(120, 30);
    engine::GameObject& offer = *result.videoButton->gameObject().parent();
    ASSERT_TRUE(offer.activeSelf());
    EXPECT_EQ(result.videoCoinsText->text(), "300");

    Tap(*result.videoButton);
    ASSERT_EQ(adsMediator().played.back(), "DoubleCoins");
    adsMediator().Finish(false);
    Step();
    EXPECT_EQ(result.coins, 150);
    EXPECT_TRUE(offer.activeSelf());

    Tap(*result.videoButton);
    adsMediator().Finish(true);
    Step();
    EXPECT_EQ(result.coins, 300);
    EXPECT_EQ(result.collectText->text(), "300");
    EXPECT_FALSE(offer.activeSelf());
    EXPECT_TRUE(match().currentGameplaySession.watchAdvertToDoubleScore);
    EXPECT_EQ(Saved().highestScore, 150) << "the video doubles the coins, not the best score";
    Tap(*result.collectButton);
    EXPECT_EQ(Saved().coins, 800);
}

TEST_F(ResultScreenTest, NoCoinsMeansNoOfferAndNothingCollected) {
    adsMediator().ready = true;
    best_ = 0;
    ResultScreenPopup& result = EndWith(0, 0);
    EXPECT_FALSE(result.videoButton->gameObject().parent()->activeSelf());
    EXPECT_FALSE(result.newBestRibbon->activeSelf());
    EXPECT_FALSE(match().currentGameplaySession.isHighScore);
    Tap(*result.collectButton);
    EXPECT_EQ(Saved().coins, 500);
}

// A new best score asks for a review when the review conditions hold: the rate-us panel
// opens over the result screen, once per install.
TEST_F(ResultScreenTest, ANewBestScoreOpensTheRateUsPanelWhenTheReviewConditionsHold) {
    SaveRecord({Made("Workload", "Easy", 10, 0), Made("Steady", "Medium", 40, 0),
                Made("Atlas", "Hard", 5, 0)},
               At(12, 0, 0), 500, 100);
    LoadMatch();
    StopSpawning();
    Review_Ctl& review = *Review_Ctl::Instance();
    // 13 hours before "now" as the engine's clock has it, which the review prompt reads.
    review.reviewConditionsStatus.firstLaunchTime =
        std::chrono::floor<std::chrono::seconds>(engine.clock().UtcNow()) - std::chrono::hours(13);
    review.reviewConditionsStatus.sessionsWithoutCrash = review.sessionsWithoutCrashGoal;
    PlayerDataManager::GetUnlockedFloors().assign(8, "Room");
    match().AddCoinsToSession(150);
    match().GameOver(nullptr);

    ASSERT_NE(WaitFor<RateUsPanel_Ctl>(20.0f), nullptr) << "over the result screen";
    RateUsPanel_Ctl& panel = *Top<RateUsPanel_Ctl>();
    ResultScreenPopup* result = engine.FindObjectOfType<ResultScreenPopup>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->newBestRibbon->activeSelf());
    StepSeconds(0.5f);
    Tap(*panel.introNegativeAnswer);
    Tap(*panel.rateUsNegativeNegativeAnswer);
    ASSERT_NE(WaitFor<ResultScreenPopup>(1.0f), nullptr);
    EXPECT_TRUE(review.reviewConditionsStatus.promptShown);
    StepSeconds(1.5f);
    Tap(*result->collectButton);
    EXPECT_EQ(Saved().coins, 650);
}

// Collecting twice, or collecting while the cover falls, pays once.
TEST_F(ResultScreenTest, CollectPaysOnce) {
    ResultScreenPopup& result = EndWith(40, 0);
    result.CollectButtonClicked();
    result.CollectButtonClicked();
    EXPECT_EQ(Saved().coins, 540);
}

}  // namespace
