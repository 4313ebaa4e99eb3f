/*
 * Drives the screens that show the three missions before and after a match, and checks their
 * texts, bars and payouts. Each test saves a record with a set begun at 12:00:00, then loads a
 * match. The pre-match tests go through OpenPrematch; the post-match ones may write results into
 * the current session before EndMatch, since the screens that follow show what those results add
 * to the saved progress. Wall-clock time moves with SetNow, while animations move with stepped
 * frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/AdForMissionPopup.h"
#include "frontend/PostMatchMissionsDonePopup.h"
#include "frontend/PostMatchMissionsPopup.h"
#include "frontend/PrematchPopup.h"
#include "frontend/ResultScreenPopup.h"
#include "frontend/ScreensFixture.h"
#include "frontend/TipsPopup.h"
#include "match/Gameplay_Ctl.h"
#include "missions/Mission_Ctl.h"
#include "progress/PlayerDataManager.h"
#include "run/GameManager.h"

namespace {

class MissionScreensTest : public ScreensFixture {
protected:
    // A match whose first screens stay open; the tip on top is closed as its button would.
    PrematchPopup& OpenPrematch() {
        LoadMatchShowingItsScreens();
        // Works with or without a tip on top; the extra frame lets its closing begin before the
        // pre-match screen is looked up.
        if (auto* tip = Top<TipsPopup>()) {
            tip->ClosePopup();
            Step();
        }
        PrematchPopup* prematch = Top<PrematchPopup>();
        // The function returns a reference, and ASSERT_NE compiles only where the return type is
        // void, hence EXPECT_NE.
        EXPECT_NE(prematch, nullptr);
        return *prematch;
    }

    // Ends the match at once (no full floor) with what the test put in its session.
    void EndMatch() { match().GameOver(nullptr); }

    // Counts log lines equal to the whole text; a line that merely contains it does not count.
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(logLines().begin(), logLines().end(), line));
    }
};

// The rows, the countdown of the current set ("HH:MM:SS" to the next three-hour slot) and
// the booster stocks.
TEST_F(MissionScreensTest, ThePreMatchScreenShowsTheSetItsCountdownAndTheStocks) {
    // The numbers are goal and progress: 12 of 40 fills the first bar to 0.3, and 5 of 5 fills the
    // third completely.
    SaveRecord({Made("Workload", "Easy", 40, 12), Made("Steady", "Medium", 20, 0),
                Made("Atlas", "Hard", 5, 5)},
               At(12, 0, 0));
    PrematchPopup& screen = OpenPrematch();
    EXPECT_EQ(screen.mission1Text->text(), "Workload 40");
    EXPECT_EQ(screen.mission1AmmountText->text(), "Reward: +75");
    EXPECT_FLOAT_EQ(screen.mission1Fill->fillAmount(), 0.3f);
    EXPECT_EQ(screen.progressTexts[0]->text(), "12/40");
    EXPECT_EQ(screen.mission3AmmountText->text(), "Reward: +300");
    EXPECT_FLOAT_EQ(screen.mission3Fill->fillAmount(), 1.0f);
    EXPECT_TRUE(screen.missionsContainer->activeSelf());
    EXPECT_FALSE(screen.missionsDoneContainer->activeSelf());
    // The set runs from 12:00:00 to 15:00:00, so 01:30:02 left means that the clock stands at
    // 13:29:58.
    EXPECT_EQ(screen.timeToEndMissionsText->text(), "01:30:02");
    SetNow(At(13, 30, 0));
    Step();
    EXPECT_EQ(screen.timeToEndMissionsText->text(), "01:30:00");
    // One second past the end, the countdown must hold at zero instead of going negative or
    // starting on the next slot.
    SetNow(At(15, 0, 1));
    Step();
    EXPECT_EQ(screen.timeToEndMissionsText->text(), "00:00:00") << "past due, the screen waits";
    EXPECT_EQ(PlayerDataManager::GetCurrentMissions()[0].missionName, "Workload")
        << "the screens never renew the set";
    EXPECT_EQ(screen.booster1Amount->text(), "0");
    EXPECT_EQ(screen.booster2Amount->text(), "0");
    // A new set while the screen shows refills both stocks, and the counters follow.
    GameManager::Instance()->mission_Ctl->ReplaceAllMissions();
    // No frame is stepped after the replacement, so the counters have to change within the
    // ReplaceAllMissions call itself.
    EXPECT_EQ(screen.booster1Amount->text(), "3");
    EXPECT_EQ(screen.booster2Amount->text(), "3");
}

TEST_F(MissionScreensTest, WithTheSetDoneTheCompletedViewCountsDown) {
    // Progress may pass the goal: 25 of 20 still counts as done, and the set is complete with it.
    SaveRecord({Made("Workload", "Easy", 40, 40), Made("Steady", "Medium", 20, 25),
                Made("Atlas", "Hard", 5, 5)},
               At(12, 0, 0));
    PrematchPopup& screen = OpenPrematch();
    EXPECT_TRUE(screen.missionsDoneContainer->activeSelf());
    EXPECT_FALSE(screen.missionsContainer->activeSelf());
    EXPECT_EQ(screen.timeToEndMissionsCompletedText->text(), "01:30:02");
}

// Without a ready video the offers are hidden; the development build's buttons replace at
// once. With one, the offer asks, plays the video, and the watched video replaces the
// mission and redraws its row.
TEST_F(MissionScreensTest, ReplacingAMissionTakesAVideoOrTheDevelopmentButton) {
    SaveRecord({Made("Workload", "Easy", 40, 12), Made("Steady", "Medium", 20, 0),
                Made("Atlas", "Hard", 5, 0)},
               At(12, 0, 0));
    engine::Application::Facts facts;
    facts.developmentBuild = true;
    // The debug button is checked as soon as the screen is open, so the development facts must be
    // in place before OpenPrematch.
    engine.application().SetFacts(facts);
    PrematchPopup& screen = OpenPrematch();
    EXPECT_FALSE(screen.replaceMission1->gameObject().activeSelf());
    ASSERT_TRUE(screen.replaceMission2Debug->gameObject().activeSelf());
    Tap(*screen.replaceMission2Debug);
    // The list counts from 0, so index 1 is the second row. The replacement has another name but
    // keeps the difficulty.
    std::string replaced = PlayerDataManager::GetCurrentMissions()[1].missionName;
    EXPECT_NE(replaced, "Steady");
    EXPECT_EQ(PlayerDataManager::GetCurrentMissions()[1].difficulty, "Medium");
    EXPECT_EQ(screen.mission2Text->text(), PlayerDataManager::GetCurrentMissions()[1].description);

    // The video becomes ready before the screen is opened again, so the new screen can show the
    // offers that the first one hid.
    adsMediator().ready = true;
    PrematchPopup& again = OpenPrematch();
    ASSERT_TRUE(again.replaceMission3->gameObject().activeSelf());
    Tap(*again.replaceMission3);
    AdForMissionPopup* offer = Top<AdForMissionPopup>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->selectedMissionIndex, 2);
    StepSeconds(0.4f);
    Tap(*offer->yesButton);
    ASSERT_EQ(adsMediator().played.back(), "ReplaceMission");
    // Reports the video as watched to its end; the mission is expected to change after this, not
    // when the offer is accepted.
    adsMediator().Finish(true);
    Step();
    EXPECT_NE(PlayerDataManager::GetCurrentMissions()[2].missionName, "Atlas");
    EXPECT_EQ(again.mission3Text->text(), PlayerDataManager::GetCurrentMissions()[2].description);
    ASSERT_TRUE(StepUntil([&] { return Top<AdForMissionPopup>() == nullptr; }, 1.0f));
    // The same screen object must be on top again, not a fresh copy opened after the offer.
    EXPECT_EQ(Top<PrematchPopup>(), &again);
}

// Play leaves through "Out"; the match starts as it ends, not before.
TEST_F(MissionScreensTest, PlayStartsTheMatchAtTheEndOfTheScreensOut) {
    SaveRecord({Made("Workload", "Easy", 40, 12), Made("Steady", "Medium", 20, 0),
                Made("Atlas", "Hard", 5, 0)},
               At(12, 0, 0));
    PrematchPopup& screen = OpenPrematch();
    EXPECT_FALSE(match().playing);
    Tap(*screen.playButton);
    EXPECT_TRUE(screen.leaving());
    EXPECT_FALSE(match().playing);
    ASSERT_TRUE(StepUntil([&] { return match().playing; }, 1.0f));
    // StepUntil stops on the first frame in which the match plays, so the screen must have given
    // up its instance by that same frame.
    EXPECT_EQ(PrematchPopup::Instance(), nullptr);
}

// The bars grow to the match's progress at 0.3 of a bar a second; an unfinished one-match
// mission then falls back to 0; the filling sound is asked for once.
TEST_F(MissionScreensTest, TheBarsGrowAtTheirSpeedAndAOneMatchMissionFallsBack) {
    // Workload goes from 2 to 2 + 3 = 5 of 10. Nonstop, made a one-match mission by "Single",
    // takes the session's 8 seconds of 20.
    SaveRecord({Made("Workload", "Easy", 10, 2), Made("Nonstop", "Medium", 20, 0, "Single"),
                Made("Atlas", "Hard", 5, 0)},
               At(12, 0, 0));
    LoadMatch();
    StopSpawning();
    match().currentGameplaySession.charactersDelivered = 3;
    match().currentGameplaySession.sessionLeght = 8;
    EndMatch();
    PostMatchMissionsPopup* screen = Top<PostMatchMissionsPopup>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(screen->mission1Fill->fillAmount(), 0.2f) << "as before the match";
    EXPECT_EQ(screen->progressTexts[0]->text(), "2/10");
    EXPECT_FLOAT_EQ(screen->mission2Fill->fillAmount(), 0.0f);
    // Half a second at 0.3 a second adds 0.15 to both bars; the tolerance of 0.02 allows for about
    // four frames of 0.005 each.
    StepSeconds(PostMatchMissionsPopup::startDelay + 0.5f);
    EXPECT_NEAR(screen->mission1Fill->fillAmount(), 0.2f + 0.15f, 0.02f);
    EXPECT_NEAR(screen->mission2Fill->fillAmount(), 0.15f, 0.02f);
    // Now 1.4 s past the delay: the first bar needed 0.3 / 0.3 = 1 s and the second 0.4 / 0.3 =
    // 1.33 s, so both have stopped at their targets.
    StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(screen->mission1Fill->fillAmount(), 0.5f);
    EXPECT_EQ(screen->progressTexts[0]->text(), "5/10");
    EXPECT_FLOAT_EQ(screen->mission2Fill->fillAmount(), 0.4f) << "8 of 20 seconds";
    EXPECT_EQ(Count("Play fillingBarAudioS"), 1);
    // The longest bar (0.4 in 1.33 s) holds the others; half a second later the payout.
    ASSERT_TRUE(StepUntil([&] { return screen->mission2Fill->fillAmount() < 0.4f; }, 1.0f));
    // The wait above ends as the fall begins, so half a second more takes off 0.15. The remaining
    // 0.25 needs about 0.83 s, which the next full second covers.
    StepSeconds(0.5f);
    EXPECT_NEAR(screen->mission2Fill->fillAmount(), 0.4f - 0.15f, 0.02f) << "falling back";
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(screen->mission2Fill->fillAmount(), 0.0f);
    // An ordinary mission keeps its progress between matches, so its bar does not fall back with
    // the other.
    EXPECT_FLOAT_EQ(screen->mission1Fill->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(screen->completedMissionsFillBar1->fillAmount(), 0.0f) << "nothing completed";
    ResultScreenPopup* result = WaitFor<ResultScreenPopup>(5.0f);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Top<PostMatchMissionsPopup>(), nullptr);
}

// The match ends with nothing added to its session, so every bar already stands at its target.
TEST_F(MissionScreensTest, NoBarGrowsAndNoSoundIsAskedFor) {
    SaveRecord({Made("Workload", "Easy", 10, 2), Made("Steady", "Medium", 20, 0),
                Made("Atlas", "Hard", 5, 0)},
               At(12, 0, 0));
    LoadMatch();
    EndMatch();
    // Waiting for the result screen lets the missions screen run its whole course, so the count of
    // 0 covers all of it.
    ASSERT_NE(WaitFor<ResultScreenPopup>(10.0f), nullptr);
    EXPECT_EQ(Count("Play fillingBarAudioS"), 0);
}

// The match that completes the set fills the set bar's segments in turn, lighting their
// circles, and the set's hard currency is given once; the next match, the set still done,
// shows the all-done screen and pays nothing.
TEST_F(MissionScreensTest, CompletingTheSetFillsTheSetBarAndPaysItsHardCurrencyOnce) {
    // Already finished and marked as rewarded, so this mission adds no coins at the end; only the
    // Easy 75 and the Hard 300 are paid below.
    Mission paid = Made("Steady", "Medium", 20, 20);
    paid.rewardsGiven = true;
    SaveRecord({Made("Workload", "Easy", 10, 9), paid, Made("Atlas", "Hard", 5, 4)}, At(12, 0, 0));
    LoadMatch();
    StopSpawning();
    // One delivery takes Workload from 9 to 10 and one special heavy takes Atlas from 4 to 5,
    // which completes both in this match.
    match().currentGameplaySession.charactersDelivered = 1;
    match().currentGameplaySession.specialHeavyDelivered = 1;
    EndMatch();
    PostMatchMissionsPopup* screen = Top<PostMatchMissionsPopup>();
    ASSERT_NE(screen, nullptr);
    // Counts the missions done before this match, so the first segment and its circle start out
    // filled while the other two still have to be earned.
    EXPECT_EQ(screen->doneMissionsOnLoad, 1);
    EXPECT_FLOAT_EQ(screen->completedMissionsFillBar1->fillAmount(), 1.0f);
    EXPECT_EQ(screen->completedMissionsCircle1->color(), screen->circleColor);
    EXPECT_NE(screen->completedMissionsCircle2->color(), screen->circleColor);
    EXPECT_EQ(screen->hardCurrencyGivenNumber->text(), "+5");
    EXPECT_EQ(Saved().hardCurrency, 5) << "given with the match's end";

    // Stops on the first frame in which the second segment moves; the third must still be empty
    // then, or the two would be filling together.
    ASSERT_TRUE(
        StepUntil([&] { return screen->completedMissionsFillBar2->fillAmount() > 0.0f; }, 10.0f));
    EXPECT_FLOAT_EQ(screen->completedMissionsFillBar3->fillAmount(), 0.0f) << "one at a time";
    EXPECT_NE(screen->completedMissionsCircle3->color(), screen->circleColor);
    ASSERT_TRUE(StepUntil(
        [&] { return screen->completedMissionsCircle3->color() == screen->circleColor; }, 2.0f));
    ResultScreenPopup* result = WaitFor<ResultScreenPopup>(5.0f);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(match().currentGameplaySession.totalCoinsFromMissions, 75 + 300);
    ASSERT_TRUE(CollectAndLeave());
    EXPECT_EQ(Saved().coins, 375);

    // The saved set is still complete and its time has not run out, so this match starts with
    // nothing left to earn.
    LoadMatch();
    // Thirty deliveries would be plenty for an unfinished Workload; here they must bring neither
    // coins nor hard currency.
    match().currentGameplaySession.charactersDelivered = 30;
    EndMatch();
    PostMatchMissionsDonePopup* done = Top<PostMatchMissionsDonePopup>();
    ASSERT_NE(done, nullptr);
    // Same reading as in the other tests, because stepping frames does not move the wall clock.
    EXPECT_EQ(done->timer->text(), "01:30:02");
    // Brackets the show time: no result screen 0.1 s before it ends, and one within the 0.3 s that
    // follow.
    StepSeconds(PostMatchMissionsDonePopup::showTime - 0.1f);
    EXPECT_EQ(Top<ResultScreenPopup>(), nullptr);
    ASSERT_NE(WaitFor<ResultScreenPopup>(0.3f), nullptr);
    EXPECT_EQ(match().currentGameplaySession.totalCoinsFromMissions, 0);
    EXPECT_EQ(Saved().hardCurrency, 5);
    ASSERT_TRUE(StepUntil([&] { return Top<PostMatchMissionsDonePopup>() == nullptr; }, 1.0f))
        << "gone at the end of its Out";
}

}  // namespace
