/*
 * Exercises rewards and reward videos, mostly inside a loaded match. A reward is either given
 * directly through RewardManager or travels as a RewardData through VideoAdsManager to the
 * fixture's mediator, which notes what it was asked to play. The test then ends the video with
 * Finish, passing true for earned or false for not earned, so the state can be checked before and
 * after that moment. Results are read back from the player data, the mission events, the session
 * and the music controller. The last test builds its own engines instead of a match.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/GeneralAudioController.h"
#include "common/RewardData.h"
#include "common/RewardType.h"
#include "engine/core/Engine.h"
#include "match/Gameplay_Ctl.h"
#include "match/MatchFixture.h"
#include "missions/Mission_Ctl.h"
#include "platform/desktop/NoVideoAdsMediator.h"
#include "progress/PlayerDataManager.h"
#include "progress/RewardManager.h"
#include "progress/VideoAdsManager.h"
#include "run/GameManager.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

class RewardsTest : public MatchFixture {
protected:
    // Looked up again on each call, which lets a test compare the address before and after scene
    // changes.
    VideoAdsManager& videos() { return *VideoAdsManager::Instance(engine); }
    Mission_Ctl& missions() { return *GameManager::Instance()->mission_Ctl; }
};

TEST_F(RewardsTest, EachKindGivesWhatItNamesWithTheRequestsAmount) {
    struct Case {
        std::string_view kind;
        int amount;
        int coins;
        int hardCurrency;
        std::vector<int> coinEvents;
    };
    // The amount in the request decides, not the number in the kind's name: Give200Coins with 50
    // adds 50 coins and raises one event carrying 50. DoubleCoins with 0 and the unknown kind
    // leave both totals alone and raise no coin event.
    const Case cases[] = {
        {RewardType::Give200Coins, 50, 50, 0, {50}},
        {RewardType::GetHardCurrency, 100, 0, 100, {}},
        {RewardType::DoubleCoins, 0, 0, 0, {}},
        {"Mystery", 10, 0, 0, {}},
    };
    LoadMatch();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind));
        // The match is loaded once and the totals carry over from case to case, so differences are
        // compared instead of totals.
        int coins = PlayerDataManager::Coins();
        int hardCurrency = PlayerDataManager::HardCurrency();
        std::vector<int> events;
        // Declared after the vector its callback writes to, so it is destroyed first.
        engine::Subscription listening = PlayerDataManager::OnCoinChanged().Subscribe(
            [&](int amount) { events.push_back(amount); });
        RewardManager::GiveReward(c.kind, c.amount);
        EXPECT_EQ(PlayerDataManager::Coins() - coins, c.coins);
        EXPECT_EQ(PlayerDataManager::HardCurrency() - hardCurrency, c.hardCurrency);
        EXPECT_EQ(events, c.coinEvents);
    }
}

TEST_F(RewardsTest, AWatchedVideoReplacesTheMissionAndAnUnwatchedOneDoesNot) {
    LoadMatch();
    missions().CreateMissionList();
    adsMediator().ready = true;
    ASSERT_TRUE(videos().IsRewardVideoReady(RewardData()));
    std::vector<int> redrawn;
    engine::Subscription listening =
        missions().OnMissionReplaced().Subscribe([&](int index) { redrawn.push_back(index); });
    // A copy, because the names from before the replacement are still needed after the list has
    // changed.
    const std::vector<Mission> before = PlayerDataManager::GetCurrentMissions();

    videos().PlayStandardRewardVideo(RewardData(RewardType::ReplaceMission, 2));
    EXPECT_THAT(adsMediator().played, ElementsAre("ReplaceMission"));
    EXPECT_THAT(adsMediator().cached, Contains("Default"));
    // Time passing must not grant the reward; mission 2 stays until the mediator reports the end
    // of the video.
    Step(30);
    EXPECT_EQ(PlayerDataManager::GetCurrentMissions()[2].missionName, before[2].missionName);

    adsMediator().Finish(true);
    const std::vector<Mission>& after = PlayerDataManager::GetCurrentMissions();
    EXPECT_EQ(after[2].difficulty, "Hard");
    // The new mission must differ from all the old ones, including the one it replaced.
    for (const Mission& old : before) {
        EXPECT_NE(after[2].missionName, old.missionName);
    }
    EXPECT_EQ(after[0].missionName, before[0].missionName);
    EXPECT_THAT(redrawn, ElementsAre(2));
    EXPECT_EQ(match().currentGameplaySession.replacedMissionCount, 1);

    const std::string replacement = after[2].missionName;
    // An unearned video for mission 0 must leave that mission, the earlier replacement at index 2
    // and the count of 1 as they were.
    videos().PlayStandardRewardVideo(RewardData(RewardType::ReplaceMission, 0));
    adsMediator().Finish(false);
    EXPECT_EQ(PlayerDataManager::GetCurrentMissions()[0].missionName, before[0].missionName);
    EXPECT_EQ(PlayerDataManager::GetCurrentMissions()[2].missionName, replacement);
    EXPECT_EQ(match().currentGameplaySession.replacedMissionCount, 1);

    // A request for a mission the set does not have is refused with one line.
    RewardManager::GiveReward(RewardType::ReplaceMission, 3);
    // Index 2 was replaced above and 3 is refused: the set holds three missions, counted from 0.
    EXPECT_THAT(errors(), ElementsAre("Mission_Ctl: there is no mission 3 to replace"));
}

// Goes from the match to the main menu and back. The same manager object must survive both loads,
// with the mediator's counters unchanged.
TEST_F(RewardsTest, TheMediatorIsPreparedOnceForTheWholeRun) {
    LoadMatch();
    EXPECT_EQ(adsMediator().inits, 1);
    EXPECT_EQ(adsMediator().activations, 1);
    VideoAdsManager* first = &videos();
    ASSERT_TRUE(engine.scenes().LoadScene("MainMenu"));
    Step(2);
    ASSERT_TRUE(engine.scenes().LoadScene("Gameplay"));
    Step(2);
    EXPECT_EQ(&videos(), first);
    EXPECT_EQ(adsMediator().inits, 1);
    EXPECT_EQ(adsMediator().activations, 1);
    EXPECT_EQ(adsMediator().deactivations, 0);
}

// Music that was on returns even after an unearned video; music already paused stays off even
// after an earned one.
TEST_F(RewardsTest, AVideoPausesTheMusicAndBringsItBackOnlyWhenItWasOn) {
    LoadMatch();
    GeneralAudioController& musicController = *GeneralAudioController::Instance();
    ASSERT_TRUE(musicController.music);
    videos().PlayStandardRewardVideo(RewardData(RewardType::DoubleCoins, 0));
    EXPECT_FALSE(musicController.music);
    adsMediator().Finish(false);
    EXPECT_TRUE(musicController.music);

    musicController.PauseMenuMusic();
    videos().PlayStandardRewardVideo(RewardData(RewardType::DoubleCoins, 0));
    adsMediator().Finish(true);
    EXPECT_FALSE(musicController.music);
}

TEST(VideoAdsManagerTest, WithNoVideoToPlayAVideoCompletesAtOnceNotEarned) {
    // The mediator outlives the engine, as the app's does.
    engine::Log desktopLog;
    NoVideoAdsMediator desktop(desktopLog);
    engine::Engine run;
    VideoAdsManager& withDesktop =
        run.CreateGameObject("VideoAdsManager").AddComponent<VideoAdsManager>(&desktop);
    // Shared by both halves, so the exact contents show that each call ran its callback once,
    // before returning, with no engine step in between.
    std::vector<bool> completions;
    EXPECT_FALSE(withDesktop.IsRewardVideoReady(RewardData()));
    EXPECT_FALSE(withDesktop.IsAvailable());
    withDesktop.PlayRewardVideo(RewardData(RewardType::DoubleCoins, 0),
                                [&](bool earned) { completions.push_back(earned); });
    EXPECT_EQ(completions, std::vector<bool>({false}));

    // One made on demand has no mediator at all, and answers the same way.
    engine::Engine bare;
    VideoAdsManager& onDemand = *VideoAdsManager::Instance(bare);
    EXPECT_FALSE(onDemand.IsRewardVideoReady(RewardData()));
    onDemand.PlayRewardVideo(RewardData(RewardType::DoubleCoins, 0),
                             [&](bool earned) { completions.push_back(earned); });
    EXPECT_EQ(completions, std::vector<bool>({false, false}));
}

}  // namespace
