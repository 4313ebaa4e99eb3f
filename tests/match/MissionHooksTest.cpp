/*
 * Plays matches on a prepared save and checks what they do to the missions. A test writes its
 * mission set into the settings with SaveMissions before LoadMatch, so that the match starts from
 * it, and most then end the match, by waiting or by calling GameOver. Results are read from two
 * sides: Progress gives the live missions held by PlayerDataManager, while Saved parses the record
 * that reached the settings. Leaving the match afterwards shows that nothing is fed or paid a
 * second time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Mission.h"
#include "engine/json/Json.h"
#include "match/Gameplay_Ctl.h"
#include "match/MatchFixture.h"
#include "progress/PlayerData.h"
#include "progress/PlayerDataManager.h"

namespace {

Mission Made(std::string name, std::string difficulty, int goal, int progress,
             std::string type = "Total") {
    Mission mission;
    // Copied first, because the next line moves the name away.
    mission.missionName = name;
    mission.missionGroup = std::move(name);
    mission.type = std::move(type);
    mission.difficulty = std::move(difficulty);
    mission.goal = goal;
    mission.objFloor = -1;
    // Reads the member, since the parameter has been moved from. Any word other than Easy or
    // Medium gives 300.
    mission.coinRew = mission.difficulty == "Easy"     ? 75
                      : mission.difficulty == "Medium" ? 150
                                                       : 300;
    mission.progress = progress;
    return mission;
}

std::vector<int> Progress() {
    std::vector<int> progress;
    for (const Mission& mission : PlayerDataManager::GetCurrentMissions()) {
        progress.push_back(mission.progress);
    }
    return progress;
}

// The match's own hooks into the missions: the start of a match resets one-match
// missions, its end evaluates and pays them.
class MissionHooksTest : public MatchFixture {
protected:
    // Must run before LoadMatch. The whole record is replaced, so coins and hard currency start
    // from what Init gives.
    void SaveMissions(std::vector<Mission> missions) {
        PlayerData record;
        record.Init();
        record.currentMissions = std::move(missions);
        settings().SetString(PlayerDataManager::playerDataKey, engine::ToJsonText(record, true));
    }

    // Parses the stored text afresh at each call, so it shows what was really saved and not what
    // is held in memory.
    PlayerData Saved() {
        PlayerData record;
        auto error = engine::FromJsonText(
            settings().GetString(PlayerDataManager::playerDataKey, ""), record, "saved");
        EXPECT_FALSE(error) << error->ToString();
        return record;
    }
};

TEST_F(MissionHooksTest, AMatchStartSetsUnfinishedSingleMissionsBackToZero) {
    SaveMissions({Made("Nonstop", "Easy", 90, 40, "Single"),
                  Made("Pinpoint", "Medium", 18, 18, "Single"),
                  Made("Workload", "Hard", 260, 100)});
    LoadMatch();
    // Nonstop falls from 40 to 0. Pinpoint stays because 18 of 18 is finished, and Workload keeps
    // its 100 because it is a Total mission.
    EXPECT_EQ(Progress(), std::vector<int>({0, 18, 100}));
    EXPECT_EQ(Saved().currentMissions[0].progress, 0);
}

TEST_F(MissionHooksTest, AMatchThatEndsByItselfFeedsTheMissionsOnce) {
    // The goal of 100000 is out of reach within the 600 seconds allowed below, so no mission
    // completes and no coins are due.
    SaveMissions({Made("Nonstop", "Easy", 100000, 0), Made("Steady", "Medium", 40, 0),
                  Made("Hijack", "Hard", 20, 0, "Single")});
    LoadMatch();
    // Nobody drives: the queues fill until a floor has no room.
    ASSERT_TRUE(StepUntil([&] { return match().gameOver; }, 600.0f));
    const GameplaySession session = match().currentGameplaySession;
    EXPECT_GT(session.sessionLeght, 0);
    // Feeding the missions twice would give double the session length here.
    EXPECT_EQ(Progress(), std::vector<int>({session.sessionLeght, 0, 0}));
    EXPECT_EQ(session.totalCoinsFromMissions, 0);
    // Back in the menu, the missions are as the match's end left them.
    ASSERT_TRUE(CollectAndLeave());
    EXPECT_EQ(Saved().currentMissions[0].progress, session.sessionLeght);
}

TEST_F(MissionHooksTest, CompletingTheSetPaysMissionCoinsIntoTheMatchAndHardCurrencyOnce) {
    // The missions are short of their goals by 2, 1 and 1, just what the session counters gain
    // below.
    SaveMissions({Made("Workload", "Easy", 60, 58), Made("Steady", "Medium", 40, 39),
                  Made("Atlas", "Hard", 5, 4)});
    LoadMatch();
    // Without new guests, the counters rise by the amounts set here.
    StopSpawning();
    GameplaySession& session = match().currentGameplaySession;
    session.charactersDelivered += 2;
    session.perfectStopCount += 1;
    session.specialHeavyDelivered += 1;
    match().GameOver(nullptr);
    EXPECT_EQ(session.totalCoinsFromMissions, 75 + 150 + 300);
    EXPECT_EQ(session.totalMissionsCompleted, 3);
    PlayerData saved = Saved();
    EXPECT_EQ(saved.hardCurrency, 5);
    EXPECT_TRUE(saved.hardCurrencyGivenForMissionPack);
    // The mission coins are in the balance with the marks that say they are paid.
    EXPECT_EQ(saved.coins, 75 + 150 + 300);
    for (const Mission& mission : saved.currentMissions) {
        EXPECT_TRUE(mission.rewardsGiven) << mission.missionName;
    }

    // The next match ends with the set still done: nothing is evaluated or paid.
    ASSERT_TRUE(CollectAndLeave());
    EXPECT_EQ(Saved().coins, 75 + 150 + 300);
    ASSERT_TRUE(engine.scenes().LoadScene("Gameplay"));
    Step(2);
    // Fifty more deliveries would lift Workload from 60 to 110 if the finished set were still
    // evaluated.
    match().currentGameplaySession.charactersDelivered = 50;
    match().GameOver(nullptr);
    EXPECT_EQ(match().currentGameplaySession.totalCoinsFromMissions, 0);
    EXPECT_EQ(Progress(), std::vector<int>({60, 40, 5}));
    EXPECT_EQ(Saved().hardCurrency, 5);
}

TEST_F(MissionHooksTest, TheTutorialMatchLeavesTheMissionsAlone) {
    SaveMissions({Made("Workload", "Easy", 60, 58), Made("Steady", "Medium", 40, 39),
                  Made("Atlas", "Hard", 5, 4)});
    LoadMatch(MatchKind::Tutorial);
    // Three deliveries would take Workload from 58 past its goal of 60, so a tutorial that fed the
    // missions would show in both checks.
    match().currentGameplaySession.charactersDelivered = 3;
    match().GameOver(nullptr);
    EXPECT_EQ(Progress(), std::vector<int>({58, 39, 4}));
    EXPECT_EQ(match().currentGameplaySession.totalCoinsFromMissions, 0);
}

}  // namespace
