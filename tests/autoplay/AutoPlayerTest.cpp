#include "autoplay/AutoPlayer.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "guests/Character_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "match/MatchFixture.h"
#include "progress/PlayerDataManager.h"

namespace {

class AutoPlayerTest : public MatchFixture {
protected:
    const GameplaySession& session() const { return match().currentGameplaySession; }
};

TEST_F(AutoPlayerTest, PlaysANormalMatchForMinutes) {
    LoadMatch();
    AutoPlayer player(engine);
    ASSERT_TRUE(StepUntil([&] { return match().gameOver; }, 20.0f * 60.0f));
    EXPECT_GE(session().sessionLeght, 120);
    EXPECT_GE(session().charactersDelivered, 50);
    // It lets go close to the floors: most stops are rated perfect.
    EXPECT_GE(session().perfectStopCount * 2, player.releases());
    EXPECT_TRUE(errors().empty());
}

TEST_F(AutoPlayerTest, TheArrowKeysDriveAsWellAsThePointer) {
    LoadMatch();
    AutoPlayer player(engine, AutoPlayer::Hands::Keys);
    StepSeconds(90.0f);
    EXPECT_FALSE(match().gameOver);
    EXPECT_GE(session().charactersDelivered, 15);
}

TEST_F(AutoPlayerTest, NoticesReversedControlsAndStillDelivers) {
    LoadMatch();
    StopSpawning();
    // The scientist reverses the controls once the doors have shut behind it.
    Character_Ctl& scientist = SpawnGuest("Scientist", 1, 4);
    AutoPlayer player(engine);
    ASSERT_TRUE(StepUntil([&] { return scientist.gotIntoElevator; }, 20.0f));
    ASSERT_TRUE(StepUntil([&] { return session().charactersDelivered == 1; }, 30.0f));
    EXPECT_EQ(session().specialScientistsDelivered, 1);
    EXPECT_EQ(session().perfectStopCount, 1);
}

TEST_F(AutoPlayerTest, TapsThroughTheTutorialBackToTheMainMenu) {
    LoadMatch(MatchKind::Tutorial);
    AutoPlayer player(engine);
    ASSERT_TRUE(
        StepUntil([&] { return engine.scenes().activeSceneName() == "MainMenu"; }, 5.0f * 60.0f));
    EXPECT_TRUE(settings().HasKey("TutorialDone"));
    // Two taps open the match, four end the tutorial.
    EXPECT_EQ(player.dialogTaps(), 6);
    EXPECT_TRUE(errors().empty());
}

// The whole loop from a first start, as a person plays it, under whatever the build checks
// (the sanitizers in CI): the intro into the tutorial, tapped through; then from the menu
// play, the tip, the pre-match play, a match, the post-match screens waited through, the
// result collected, and again.
TEST_F(AutoPlayerTest, PlaysTheWholeLoopFromAFirstStartWithoutAnError) {
    LoadContent();
    ASSERT_TRUE(engine.scenes().LoadScene("MainMenu"));
    engine.scenes().CarryOutPendingLoad(engine);
    AutoPlayer player(engine);
    const Gameplay_Ctl* last = nullptr;
    int matches = 0;
    const int frames = static_cast<int>(15.0f * 60.0f / engine.fixedDeltaTime());
    for (int i = 0; i < frames; ++i) {
        Step();
        const Gameplay_Ctl* now = Gameplay_Ctl::Instance();
        if (now != nullptr && now != last) {
            ++matches;
        }
        last = now;
    }
    EXPECT_TRUE(errors().empty()) << errors().front();
    EXPECT_TRUE(settings().HasKey("TutorialDone"));
    EXPECT_GE(matches, 3) << "the tutorial and at least two matches";
    EXPECT_GE(player.menuPlays(), 2);
    // Each normal match: the tip, play, collect.
    EXPECT_GE(player.screenTaps(), 3 * (matches - 2) + 2);
    EXPECT_GT(PlayerDataManager::Coins(), 0) << "the coins of a match were collected";
    EXPECT_GT(PlayerDataManager::HighScore(), 0);
}

}  // namespace
