#include "autoplay/AutoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/DoorState.h"
#include "elevator/Elevator_Ctl.h"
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

class AutoPlayerProfileTest : public AutoPlayerTest,
                              public ::testing::WithParamInterface<AutoplayProfile::Kind> {
protected:
    AutoplayProfile Profile() const {
        return AutoplayProfile(GetParam(), 7, engine.fixedDeltaTime());
    }
    bool Human() const { return GetParam() == AutoplayProfile::Kind::Human; }
};

// A scientist reverses the controls: the car goes the wrong way (a person keeps pressing
// for a moment, until it stands at the end of the shaft) and the buttons are swapped.
TEST_P(AutoPlayerProfileTest, NoticesReversedControlsAndStillDelivers) {
    LoadMatch();
    StopSpawning();
    // The scientist reverses the controls once the doors have shut behind it.
    Character_Ctl& scientist = SpawnGuest("Scientist", 1, 4);
    AutoPlayer player(engine, AutoPlayer::Hands::Pointer, Profile());
    ASSERT_TRUE(StepUntil([&] { return scientist.gotIntoElevator; }, 20.0f));
    ASSERT_TRUE(StepUntil([&] { return session().charactersDelivered == 1; }, 30.0f));
    EXPECT_EQ(session().specialScientistsDelivered, 1);
    EXPECT_EQ(session().perfectStopCount + session().goodStopCount, 1) << "a rated stop";
    if (!Human()) {
        EXPECT_EQ(session().perfectStopCount, 1);
    }
}

// Once the guest is aboard, the near-perfect player presses on in the frames the car lets
// it; a person takes a reaction time first.
TEST_P(AutoPlayerProfileTest, LeavesAFloorAfterItsReaction) {
    LoadMatch();
    StopSpawning();
    Character_Ctl& guest = SpawnGuest("Gambler", 1, 4);
    AutoPlayer player(engine, AutoPlayer::Hands::Pointer, Profile());
    const Elevator_Ctl& elevator = *match().elevator_Ctl;
    ASSERT_TRUE(StepUntil(
        [&] {
            return guest.gotIntoElevator &&
                   std::all_of(elevator.moving_characters.begin(), elevator.moving_characters.end(),
                               [](const Character_Ctl* walking) { return walking == nullptr; });
        },
        20.0f));
    int frames = 0;
    while (elevator.currentDoorState == DoorState::Open && frames < 120) {
        Step();
        ++frames;
    }
    if (Human()) {
        EXPECT_GE(frames, 9) << "0.15 s at the quickest";
        EXPECT_LE(frames, 100);
    } else {
        EXPECT_LE(frames, AutoPlayer::minimumOpenFrames + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, AutoPlayerProfileTest,
    ::testing::Values(AutoplayProfile::Kind::NearPerfect, AutoplayProfile::Kind::Human),
    [](const ::testing::TestParamInfo<AutoplayProfile::Kind>& info) {
        return std::string(info.param == AutoplayProfile::Kind::Human ? "Human" : "NearPerfect");
    });

// A person's match: minutes long, most stops good rather than perfect, some poor.
TEST_F(AutoPlayerTest, AHumanPlaysAMatchOfMinutesWithAPersonsStops) {
    LoadMatch();
    AutoPlayer player(engine, AutoPlayer::Hands::Pointer,
                      AutoplayProfile(AutoplayProfile::Kind::Human, 3, engine.fixedDeltaTime()));
    ASSERT_TRUE(StepUntil([&] { return match().gameOver; }, 20.0f * 60.0f));
    EXPECT_GE(session().sessionLeght, 120);
    EXPECT_GE(session().charactersDelivered, 40);
    EXPECT_GT(session().goodStopCount, session().perfectStopCount);
    EXPECT_GT(session().perfectStopCount, 0);
    EXPECT_LT(session().bestTimeWithoutMeh, session().sessionLeght) << "some stops were poor";
    EXPECT_TRUE(errors().empty());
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
