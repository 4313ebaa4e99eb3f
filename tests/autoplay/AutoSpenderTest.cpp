/*
 * Saves a player record with a chosen balance, opens a screen, and lets an AutoPlayer run until
 * that screen is left or, in the last test, until a match is playing. The spender's own counters
 * are then compared with the record read back from storage, so an action that was counted but not
 * saved, or saved but not counted, fails. The record is saved before the scene loads, and the
 * player is created once the screen is up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "frontend/CataloguePopup.h"
#include "match/Gameplay_Ctl.h"
#include "progress/PlayerDataManager.h"
#include "rooms/RoomsFixture.h"

namespace {

// The built-in player between matches, in each of the rooms' screens, with what it earned.
class AutoSpenderTest : public RoomsFixture {
protected:
    bool StepUntilMenu(float seconds) {
        return StepUntil([&] { return engine.scenes().activeSceneName() == "MainMenu"; }, seconds);
    }
};

TEST_F(AutoSpenderTest, InTheGachaItPullsWhileItCanPayThenGoesBackToTheMenu) {
    SaveRecord(NewRecord(2500));
    LoadScene("GachaScene");
    AutoPlayer player(engine);
    ASSERT_TRUE(StepUntilMenu(60.0f));

    // Two pulls at 1000 each take 2500 down to 500, which cannot pay for a third, so the player
    // leaves.
    EXPECT_EQ(player.spender().pulls(), 2);
    PlayerData saved = Stored();
    EXPECT_EQ(saved.coins, 500);
    // Five rooms at the start plus one new room from each pull; both also wait in the
    // never-equipped list.
    EXPECT_EQ(saved.unlockedFloors.size(), 7u);
    EXPECT_EQ(saved.neverEquippedFloors.size(), 2u);
    EXPECT_TRUE(errors().empty());
}

TEST_F(AutoSpenderTest, InCustomizationItPutsEveryNewRoomOnAFloorAndSavesTheLayout) {
    PlayerData record = NewRecord(0);
    record.unlockedFloors = {"Casino",  "Dojo",    "Graveyard", "SpaceStation",
                             "Theater", "Library", "Arcade"};
    record.neverEquippedFloors = {"Library", "Arcade"};
    SaveRecord(record);
    LoadScene("CustomizationMenu");
    AutoPlayer player(engine);
    ASSERT_TRUE(StepUntilMenu(60.0f));

    EXPECT_EQ(player.spender().placements(), 2);
    PlayerData saved = Stored();
    // The new rooms take the first two places in the order they were listed, and the other three
    // places keep their rooms.
    EXPECT_EQ(saved.playersHotelLayout, (std::vector<std::string>{"Library", "Arcade", "Graveyard",
                                                                  "SpaceStation", "Theater"}));
    EXPECT_TRUE(saved.neverEquippedFloors.empty());
}

TEST_F(AutoSpenderTest, InTheCatalogueItBuysWhatItCanPayForAndCloses) {
    SaveRecord(NewRecord(0, 450));
    LoadScene("MainMenu");
    engine::GameObject& screen = engine.CreateGameObject("Screen");
    screen.AddComponent<engine::Canvas>();
    CataloguePopup::GetInstance(screen).Init(0);
    AutoPlayer player(engine);
    ASSERT_TRUE(StepUntil([] { return CataloguePopup::Instance() == nullptr; }, 30.0f));

    EXPECT_EQ(player.spender().purchases(), 2);
    // The two purchases together cost 400 of the 450, and each adds a room to the starting five.
    EXPECT_EQ(Stored().hardCurrency, 50);
    EXPECT_EQ(Stored().unlockedFloors.size(), 7u);
}

TEST_F(AutoSpenderTest, FromTheMenuItSpendsAndPlacesBeforeItPlays) {
    // Marks the tutorial as done, so that the menu leads on to a normal match.
    settings().SetInt("TutorialDone", 1);
    SaveRecord(NewRecord(1000));
    LoadScene("MainMenu");
    AutoPlayer player(engine);
    ASSERT_TRUE(StepUntil(
        [] { return Gameplay_Ctl::Instance() != nullptr && Gameplay_Ctl::Instance()->playing; },
        120.0f));

    EXPECT_EQ(player.spender().pulls(), 1);
    EXPECT_EQ(player.spender().placements(), 1);
    PlayerData saved = Stored();
    EXPECT_EQ(saved.coins, 0);
    // Has to hold before the next check, which takes the last unlocked room to be the one just
    // won.
    ASSERT_EQ(saved.unlockedFloors.size(), 6u);
    EXPECT_EQ(saved.playersHotelLayout.front(), saved.unlockedFloors.back())
        << "the room won stands on the ground floor";
    EXPECT_TRUE(errors().empty());
}

}  // namespace
