#include "autoplay/AutoPlayer.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "guests/Character_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "match/MatchFixture.h"
#include "run/GameManager.h"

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

// Ten minutes of play under whatever the build checks (the sanitizers in CI): a new match
// starts whenever the last one has gone back to the main menu, as the play button would.
TEST_F(AutoPlayerTest, TenMinutesOfPlayLogNoError) {
    LoadMatch();
    AutoPlayer player(engine);
    int matches = 1;
    const int frames = static_cast<int>(10.0f * 60.0f / engine.fixedDeltaTime());
    for (int i = 0; i < frames; ++i) {
        Step();
        if (engine.scenes().activeSceneName() == "MainMenu" && !engine.scenes().loadPending()) {
            GameManager::Instance()->ChangeScene("Gameplay");
            ++matches;
        }
    }
    EXPECT_TRUE(errors().empty()) << errors().front();
    EXPECT_GE(matches, 2);
    EXPECT_GT(player.releases(), 100);
}

}  // namespace
