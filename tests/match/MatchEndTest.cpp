/*
 * Ends matches through an overfull floor, a forced end and the tutorial, then checks the siren and
 * camera animations, the stored first-match flag, the way back to the menu and the run report.
 * GameOver changes its flags and counters within the call, so those are checked before another
 * frame is stepped, while animations and delays are checked after stepping to either side of their
 * times. Tests that count guests stop the match's own spawning first, so that Crowd and SpawnGuest
 * alone decide how full a floor is.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/GameplaySession.h"
#include "common/MatchReport.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "guests/Floor_Ctl.h"
#include "match/CameraAnim_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "match/MatchFixture.h"
#include "match/UI_Ctl.h"
#include "run/GameManager.h"

namespace {

// Collects the names of a record's fields in order.
struct FieldNames {
    // A reference to the caller's vector, which has to outlive the visitor; names are appended
    // behind what it already holds.
    std::vector<std::string>& out;
    template <class T>
    void operator()(std::string_view name, T&) {
        out.emplace_back(name);
    }
};

class MatchEndTest : public MatchFixture {
protected:
    // Fills a floor's queue with one-slot guests bound for the bottom floor.
    void Crowd(int floorNumber, int guests) {
        for (int i = 0; i < guests; ++i) {
            SpawnGuest("Gambler", floorNumber, 1);
        }
    }

    engine::Animator& SirenOf(int floorNumber) {
        engine::GameObject* siren = floor(floorNumber).siren;
        EXPECT_NE(siren, nullptr) << "floor " << floorNumber << " shows no siren";
        return *siren->GetComponent<engine::Animator>();
    }

    CameraAnim_Ctl& camera() { return *CameraAnim_Ctl::Instance(); }
    // Where the camera stands in its rig, which the shake moves.
    engine::Vec3 CameraPosition() { return camera().camera->transform().localPosition(); }
    float CameraSize() { return camera().camera->orthographicSize(); }
};

TEST_F(MatchEndTest, AnOverflowEndsTheMatchOnceWithTheFullFloorsAnimation) {
    LoadMatch();
    StopSpawning();
    // The camera has zoomed in.
    StepSeconds(2.0f);
    int gameOvers = 0;
    // The callback writes to gameOvers, which is declared first and therefore destroyed after the
    // subscription.
    engine::Subscription listener =
        GameManager::Instance()->OnGameOver().Subscribe([&] { ++gameOvers; });
    // Five guests are enough for a siren and seven do not yet end the match, so both floors show
    // one while play goes on. The eighth guest on floor 3 is the one too many.
    Crowd(4, 5);
    Crowd(3, 7);
    Step();
    ASSERT_NE(floor(3).siren, nullptr);
    ASSERT_NE(floor(4).siren, nullptr);

    SpawnGuest("Gambler", 3, 1);
    // No frame is stepped in between: the match ends inside the SpawnGuest call itself.
    EXPECT_TRUE(match().gameOver);
    EXPECT_FALSE(match().playing);
    EXPECT_EQ(match().fullFloor(), &floor(3));
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(interstitialsShown(), 1);
    EXPECT_FALSE(elevator().allowMovement);
    EXPECT_EQ(elevator().currentDirection, Direction::NoDirection);
    EXPECT_TRUE(camera().shake);

    // The sirens take up their new states in the next frame: the full floor's plays the end, the
    // other one hides.
    Step();
    EXPECT_TRUE(SirenOf(3).IsInState("GameOver"));
    EXPECT_TRUE(SirenOf(4).IsInState("Hide"));
    auto* glow = floor(3).siren->GetChild(1).GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(glow->sortingOrder(), 15);

    // Later calls only hide the HUD's bars again.
    match().GameOver(&floor(4));
    match().GameOver(nullptr);
    EXPECT_EQ(match().fullFloor(), &floor(3));
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(interstitialsShown(), 1);

    // The full floor's wash fades to 0.85 at 3 alpha a second.
    StepSeconds(0.5f);
    // Half a second at that rate would add 1.5, so the value also shows that the fade stops at its
    // limit. Starting from 0 it gets there after about 0.28 s.
    EXPECT_NEAR(glow->color().a, 0.85f, 1e-4f);
    // After 1 s the screen greys and the end text shows.
    engine::Image& grey = *match().uI_Ctl->gameOverGrey;
    // Times since the end: one frame and 0.5 s make about 0.52 s, still before the grey. The steps
    // below reach about 1.12 s (grey shown), 3.42 s (zoom-out not begun), 4.62 s (shake over) and
    // 5.12 s (zoom-out, due at 5.0 s, finished).
    EXPECT_FALSE(grey.gameObject().activeSelf());
    StepSeconds(0.6f);
    EXPECT_TRUE(grey.gameObject().activeSelf());

    // After 3.5 s the camera zooms out over 1.5 s; the shake has ended by 4.5 s.
    engine::Vec3 zoomedIn = CameraPosition();
    EXPECT_TRUE(camera().shake);
    StepSeconds(2.3f);
    EXPECT_EQ(CameraPosition().y, zoomedIn.y);
    StepSeconds(1.2f);
    EXPECT_FALSE(camera().shake);
    EXPECT_EQ(camera().camTransform->localPosition(), camera().originalCamPos);
    StepSeconds(0.5f);
    EXPECT_EQ(CameraPosition().x, camera().startingPos.x);
    EXPECT_EQ(CameraPosition().y, camera().startingPos.y);
    EXPECT_EQ(CameraSize(), camera().startingOrthographicSize);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(MatchEndTest, AForcedEndZoomsOutAtOnceWithoutTheFloorAnimation) {
    LoadMatch();
    StopSpawning();
    // Floor 3 gets a siren without being full, so the test can tell that a forced end leaves its
    // animator alone.
    Crowd(3, 5);
    Step();
    // Still zooming in: the zoom-in stops and the camera goes back from where it is.
    match().currentGameplaySession.quitGame = true;
    // Both flags are set before GameOver, which is given no floor; the last two checks make sure
    // that the ending does not reset them.
    match().currentGameplaySession.forcedGameOver = true;
    match().GameOver(nullptr);
    EXPECT_FALSE(camera().zoomInTween.IsActive());
    EXPECT_FALSE(camera().moveTween.IsActive());
    EXPECT_TRUE(match().gameOver);
    EXPECT_EQ(match().fullFloor(), nullptr);

    Step();
    EXPECT_FALSE(camera().shake);
    EXPECT_FALSE(SirenOf(3).IsInState("GameOver"));
    EXPECT_FALSE(SirenOf(3).IsInState("Hide"));
    // The zoom-out takes 1.5 s and starts without the 3.5 s wait of a full floor, so 1.6 s are
    // enough to bring the camera back exactly.
    StepSeconds(1.6f);
    EXPECT_EQ(CameraPosition().x, camera().startingPos.x);
    EXPECT_EQ(CameraPosition().y, camera().startingPos.y);
    EXPECT_EQ(CameraSize(), camera().startingOrthographicSize);
    EXPECT_TRUE(match().currentGameplaySession.quitGame);
    EXPECT_TRUE(match().currentGameplaySession.forcedGameOver);
}

// `stored` is the expected outcome for the settings key and the manager's flag alike; `name`
// becomes the suffix of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct FirstMatchCase {
    const char* name;
    MatchFixture::MatchKind kind;
    bool stored;
};

class FirstMatchPlayedTest : public MatchEndTest,
                             public ::testing::WithParamInterface<FirstMatchCase> {};

TEST_P(FirstMatchPlayedTest, OnlyANormalMatchStoresThatAMatchWasPlayed) {
    LoadMatch(GetParam().kind);
    EXPECT_FALSE(GameManager::Instance()->firstMatchPlayed);
    match().GameOver(nullptr);
    // HasKey is checked besides the value because a missing key also reads as 0 here.
    EXPECT_EQ(settings().HasKey("firstMatchPlayed"), GetParam().stored);
    EXPECT_EQ(settings().GetInt("firstMatchPlayed"), GetParam().stored ? 1 : 0);
    EXPECT_EQ(GameManager::Instance()->firstMatchPlayed, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FirstMatchPlayedTest,
    ::testing::Values(FirstMatchCase{"Normal", MatchFixture::MatchKind::Normal, true},
                      FirstMatchCase{"Tutorial", MatchFixture::MatchKind::Tutorial, false}),
    [](const ::testing::TestParamInfo<FirstMatchCase>& info) { return info.param.name; });

// The tutorial goes straight back to the menu; a normal match waits on its result screen
// (tests/frontend/MatchFlowTest).
TEST_F(MatchEndTest, TheTutorialGoesBackToTheMainMenuAfterItsEnd) {
    LoadMatch(MatchKind::Tutorial);
    // The tutorial waits at its dialog, so play has to be started by hand before it can be ended.
    match().StartGame();
    StepSeconds(1.0f);
    match().GameOver(nullptr);
    // The menu has to come within 0.05 s, three frames, on either side of the delay: not yet here,
    // but after the six frames below.
    StepSeconds(Gameplay_Ctl::tutorialMenuDelay - 0.05f);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Gameplay");
    StepSeconds(0.1f);
    EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
    EXPECT_EQ(Gameplay_Ctl::Instance(), nullptr);
    EXPECT_NE(GameManager::Instance(), nullptr);
}

TEST_F(MatchEndTest, CoinsAddUpOnTheHudScore) {
    LoadMatch();
    match().AddCoinsToSession(7);
    // Adding nothing must leave the total alone: 7 + 0 + 30 = 37.
    match().AddCoinsToSession(0);
    match().AddCoinsToSession(30);
    EXPECT_EQ(match().currentGameplaySession.totalCoins, 37);
    EXPECT_EQ(match().uI_Ctl->score_text->text(), "SCORE: 37");
}

// The run report's "match" object: every counter of the statistics record under its own
// name, in order, then "gameOver" and "fullFloorNumber"; kept once the match scene is gone.
TEST_F(MatchEndTest, TheReportListsTheStatisticsAndOutlivesTheMatch) {
    LoadMatch();
    StopSpawning();
    match().AddCoinsToSession(12);
    match().currentGameplaySession.elevatorStopedAtFloor2 = 1.5f;
    // Seven guests and the one that overflows the floor make the 8 expected under
    // "charactersSpawn"; the last one counts although it ends the match.
    Crowd(2, 7);
    SpawnGuest("Gambler", 2, 1);
    ASSERT_TRUE(match().gameOver);

    std::vector<std::string> names;
    FieldNames collect{names};
    // A fresh record serves for the names alone; the values are read from the report further down.
    GameplaySession().VisitFields(collect);
    names.push_back("gameOver");
    names.push_back("fullFloorNumber");

    // Back in the main menu the match scene is gone, so the fields below have to come from what
    // the report kept.
    ASSERT_TRUE(CollectAndLeave());
    std::vector<MatchReportSource::Field> fields = MatchReport::Fields(engine);
    ASSERT_EQ(fields.size(), names.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].name, names[i]);
    }
    // Looks a field up by name and gives a default value for an unknown one. The std::get calls
    // check the type as well, since they throw when the value holds another alternative.
    auto value = [&](std::string_view name) {
        for (const MatchReportSource::Field& field : fields) {
            if (field.name == name) {
                return field.value;
            }
        }
        return MatchReportSource::Value();
    };
    EXPECT_EQ(std::get<int>(value("totalCoins")), 12);
    EXPECT_EQ(std::get<float>(value("elevatorStopedAtFloor2")), 1.5f);
    EXPECT_EQ(std::get<int>(value("charactersSpawn")), 8);
    EXPECT_EQ(std::get<bool>(value("gameOver")), true);
    EXPECT_EQ(std::get<int>(value("fullFloorNumber")), 2);
}

}  // namespace
