/*
 * Plays the tutorial match from its first dialog to its second by stepping the engine and reading
 * the match state. Each test loads the tutorial, clicks the first dialog away so that play starts,
 * and then either lets time pass or sets the delivery count itself. The load has to come first,
 * because the dialog is looked up among the loaded objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Curve.h"
#include "engine/ui/Text.h"
#include "frontend/TutorialPart1Popup.h"
#include "match/Gameplay_Ctl.h"
#include "match/MatchFixture.h"

namespace {

class TutorialMatchTest : public MatchFixture {
protected:
    // Clicks through the first dialog as the player does: its second click starts play.
    void CloseFirstDialog() {
        // ASSERT_NE returns from the function it stands in, so this helper has to return void.
        TutorialPart1Popup* dialog = engine.FindObjectOfType<TutorialPart1Popup>();
        ASSERT_NE(dialog, nullptr);
        dialog->NextButtonClicked();
        dialog->NextButtonClicked();
        Step();
        ASSERT_TRUE(match().playing);
    }
};

TEST_F(TutorialMatchTest, AtMostFourGuestsComeAndNoHotelEventStarts) {
    LoadMatch(MatchKind::Tutorial);
    match().spawning.spawnCurve = engine::Curve({{0.0f, 0.5f, 0.0f, 0.0f}});
    CloseFirstDialog();
    StepSeconds(70.0f);
    EXPECT_EQ(match().currentGameplaySession.charactersSpawn, 4);
    EXPECT_FALSE(match().spawning.allowSpawn);
    EXPECT_EQ(match().currentGameplaySession.totalHotelEvents, 0);
    EXPECT_EQ(match().hotelEventSchedule.lastHotelEvent, nullptr);
    EXPECT_FALSE(match().gameOver);
    EXPECT_EQ(match().currentGameplaySession.sessionLeght, 0);
}

TEST_F(TutorialMatchTest, PlayStopsAtTheFourthDeliveryAndTheSecondDialogOpens) {
    LoadMatch(MatchKind::Tutorial);
    CloseFirstDialog();
    // Three is one short of the limit, so the step that follows must leave play running and open
    // no dialog.
    match().currentGameplaySession.charactersDelivered = 3;
    Step();
    EXPECT_TRUE(match().playing);
    EXPECT_EQ(engine.FindObjectOfType<TutorialPart1Popup>(), nullptr);

    match().currentGameplaySession.charactersDelivered = 4;
    Step();
    EXPECT_FALSE(match().playing);
    EXPECT_FALSE(match().gameOver);
    TutorialPart1Popup* dialog = engine.FindObjectOfType<TutorialPart1Popup>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->tutoTextField->text(), "See? Simple!");
    EXPECT_FALSE(settings().HasKey("TutorialDone"));
}

}  // namespace
