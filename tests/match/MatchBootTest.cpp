/*
 * Boots the match by two routes, straight into the "Gameplay" scene and by way of the main menu,
 * and checks what exists afterwards. The long-lived managers have to be the same objects after
 * every scene change, while the match and its published face have to go with their scene. Scene
 * changes run through ChangeScene, which needs a GameManager to exist already, so each test first
 * loads a scene through the fixture or the engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/GeneralAudioController.h"
#include "common/CabinView.h"
#include "common/Match.h"
#include "elevator/Elevator_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "match/MatchFixture.h"
#include "missions/Mission_Ctl.h"
#include "run/GameManager.h"

namespace {

class MatchBootTest : public MatchFixture {
protected:
    // One vector is handed to the search of each root, so the result adds up over the whole scene
    // tree, and a second manager under another root would be counted too.
    int GameManagers() const {
        std::vector<GameManager*> found;
        for (size_t i = 0; i < engine.RootCount(); ++i) {
            engine.GetRoot(i).GetComponentsInChildren<GameManager>(found);
        }
        return static_cast<int>(found.size());
    }

    // The change is asked for through the GameManager and checked two frames later. A failed
    // ASSERT leaves this helper only; the calling test runs on.
    void ChangeScene(std::string_view name) {
        GameManager::Instance()->ChangeScene(name);
        Step(2);
        ASSERT_EQ(engine.scenes().activeSceneName(), name);
    }
};

// Started straight in the match, the run makes the long-lived managers first, as the menu
// would have, and the match starts playing at once.
TEST_F(MatchBootTest, StartingInTheMatchMakesTheLongLivedManagersFirst) {
    LoadMatch();
    GameManager* gameManager = GameManager::Instance();
    ASSERT_NE(gameManager, nullptr);
    EXPECT_NE(gameManager->mission_Ctl, nullptr);
    EXPECT_NE(GeneralAudioController::Instance(), nullptr);
    EXPECT_EQ(gameManager->playersHotelLayout.size(), 5u);
    EXPECT_TRUE(match().playing);
    EXPECT_FALSE(match().is_Tutorial);
    EXPECT_EQ(engine.time().targetFrameRate(), 60);

    ChangeScene("MainMenu");
    EXPECT_EQ(GameManager::Instance(), gameManager);
    EXPECT_EQ(Gameplay_Ctl::Instance(), nullptr);
    // Loading the menu while it is already showing gives it another chance to make a manager of
    // its own; the count of 1 below would then fail.
    ChangeScene("MainMenu");
    ChangeScene("Gameplay");
    EXPECT_EQ(GameManager::Instance(), gameManager);
    EXPECT_EQ(GameManagers(), 1);
    EXPECT_NE(Gameplay_Ctl::Instance(), nullptr);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// The subsystems reach the match only through its narrow face, published while it lives.
TEST_F(MatchBootTest, TheMatchPublishesItsNarrowFaceWhileItLives) {
    LoadMatch();
    Match* published = Match::Instance();
    ASSERT_EQ(published, static_cast<Match*>(&match()));
    EXPECT_EQ(&published->Floors(), &match().floors);
    EXPECT_EQ(&published->Session(), &match().currentGameplaySession);
    EXPECT_EQ(published->Elevator(), &elevator());
    EXPECT_EQ(published->Cabin(), static_cast<CabinView*>(&elevator()));
    EXPECT_EQ(published->HotelEvents(), match().hotelEvent_Ctl);
    EXPECT_EQ(published->Building(), match().buildingTransform);
    EXPECT_EQ(published->ScreenLayer(), match().uiCanvas);
    EXPECT_TRUE(published->IsPlaying());
    EXPECT_FALSE(published->IsOver());
    published->AddCoinsToSession(7);
    EXPECT_EQ(match().currentGameplaySession.totalCoins, 7);

    ChangeScene("MainMenu");
    EXPECT_EQ(Match::Instance(), nullptr);
}

TEST_F(MatchBootTest, TheMenuMakesTheGameManagerAndTheMatchUsesIt) {
    LoadContent();
    // LoadScene only leaves a pending load, which the next call carries out, so the menu stands
    // before the first frame runs.
    ASSERT_TRUE(engine.scenes().LoadScene("MainMenu"));
    engine.scenes().CarryOutPendingLoad(engine);
    Step();
    GameManager* gameManager = GameManager::Instance();
    ASSERT_NE(gameManager, nullptr);
    // Stored before the change of scene, since without it the match would come up as the tutorial.
    settings().SetInt("TutorialDone", 1);
    ChangeScene("Gameplay");
    EXPECT_TRUE(StartPlaying());
    EXPECT_EQ(GameManager::Instance(), gameManager);
    EXPECT_EQ(GameManagers(), 1);
}

TEST_F(MatchBootTest, AFirstMatchIsTheTutorialWaitingAtItsDialog) {
    LoadMatch(MatchKind::Tutorial);
    EXPECT_TRUE(match().is_Tutorial);
    // Five seconds are 300 frames, in which neither play nor a single spawn may begin.
    StepSeconds(5.0f);
    EXPECT_FALSE(match().playing);
    EXPECT_EQ(match().currentGameplaySession.charactersSpawn, 0);
}

}  // namespace
