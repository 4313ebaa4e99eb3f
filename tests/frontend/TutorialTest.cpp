/*
 * Plays the tutorial dialogs through real taps and checks their lines, their captions and the
 * moment the tutorial counts as done. A tutorial match opens with a greeting that holds play back
 * until its second tap; once the delivery goal is met, a dialog of the same type returns, halts
 * the match and leads to the main menu. The gift dialog is a type of its own, tested in an
 * ordinary match. Both paths end by storing the "TutorialDone" key, and the tests check that it is
 * not stored too early in the tutorial match.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "elevator/Elevator_Ctl.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/TutorialPart1Popup.h"
#include "frontend/TutorialPart2Popup.h"
#include "match/Gameplay_Ctl.h"
#include "match/MatchFixture.h"
#include "match/Pointer.h"

namespace {

class TutorialTest : public MatchFixture {
protected:
    // Searches anew on each call and gives null while no such dialog is open, so it also tells
    // whether one has closed.
    TutorialPart1Popup* Dialog() const { return engine.FindObjectOfType<TutorialPart1Popup>(); }

    // Takes the common base type, so it serves both kinds of dialog. The frame stepped afterwards
    // lets the dialog react.
    void TapNext(const TutorialPopup& dialog) {
        Pointer::Tap(engine, dialog.nextButton->gameObject());
        Step();
    }

    // Plays the tutorial's first dialog away and lets the match reach its goal.
    TutorialPart1Popup& ReachTheGoal() {
        LoadMatch(MatchKind::Tutorial);
        TapNext(*Dialog());
        TapNext(*Dialog());
        EXPECT_TRUE(match().playing);
        // The delivered count is set straight to the goal instead of riding guests around. The
        // match compares it in the next frame and brings up the dialog.
        match().currentGameplaySession.charactersDelivered = Gameplay_Ctl::tutorialDeliveries;
        Step();
        EXPECT_NE(Dialog(), nullptr);
        return *Dialog();
    }

    bool TutorialDone() { return settings().HasKey("TutorialDone"); }
};

TEST_F(TutorialTest, FirstMatchGreetsAndStartsOnlyAfterTheSecondTap) {
    LoadMatch(MatchKind::Tutorial);
    TutorialPart1Popup* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->tutoTextField->text(), "Welcome! Ready for your first day?");
    EXPECT_EQ(dialog->buttonTextField->text(), "Yes");
    // Ten seconds without a tap show that the match waits for the player and not for a timer: no
    // guest may spawn meanwhile.
    StepSeconds(10.0f);
    EXPECT_FALSE(match().playing);
    EXPECT_EQ(match().currentGameplaySession.charactersSpawn, 0);

    TapNext(*dialog);
    EXPECT_EQ(dialog->tutoTextField->text(),
              "Great! Use the Up & Down buttons to take the Tenants to their floors.");
    EXPECT_EQ(dialog->buttonTextField->text(), "Ok");
    EXPECT_FALSE(match().playing);

    TapNext(*dialog);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(match().playing);
    // Closing the greeting is not enough. The key must stay absent until the last line of the
    // second part is tapped away.
    EXPECT_FALSE(TutorialDone());
}

TEST_F(TutorialTest, TheGoalStopsPlayAndTheSecondPartTalksThroughItsSteps) {
    TutorialPart1Popup& dialog = ReachTheGoal();
    EXPECT_FALSE(match().playing);
    // Play has to stop as a whole: the elevator is locked and has no direction, and the match's
    // canvas is off behind the dialog.
    EXPECT_FALSE(elevator().allowMovement);
    EXPECT_EQ(elevator().currentDirection, Direction::NoDirection);
    EXPECT_FALSE(match().uiCanvas->activeSelf());

    struct Line {
        const char* text;
        const char* caption;
        bool boosters;
        bool characters;
    };
    // The rows follow the order of the steps. One tap per row means that the fourth tap, on
    // "Ready!", is the one that finishes the tutorial.
    const Line lines[] = {
        {"See? Simple!", "Next", false, false},
        {"Here - have these Power-ups. They may come in handy.", "Thanks", true, false},
        {"Lastly, lookout for the VIP. They are always problematic...", "Sure", false, true},
        {"So, ready to start?", "Ready!", false, false},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.text);
        EXPECT_EQ(dialog.tutoTextField->text(), line.text);
        EXPECT_EQ(dialog.buttonTextField->text(), line.caption);
        EXPECT_EQ(dialog.boosters->activeSelf(), line.boosters);
        EXPECT_EQ(dialog.characters->activeSelf(), line.characters);
        // Leaving now would bring the tutorial back next time.
        EXPECT_FALSE(TutorialDone());
        TapNext(dialog);
    }
    EXPECT_TRUE(TutorialDone());
    EXPECT_FALSE(dialog.nextButton->gameObject().ActiveInHierarchy());
    // Brackets the delay before the scene changes: after 1.1 seconds the match is still active,
    // and 0.2 seconds later the menu is.
    StepSeconds(1.1f);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Gameplay");
    StepSeconds(0.2f);
    EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
    EXPECT_TRUE(errors().empty());
}

// The gift dialog shares the steps from one step earlier, without illustrations.
TEST_F(TutorialTest, GiftDialogSpeaksItsFirstLinesAndCloses) {
    LoadMatch();
    TutorialPart2Popup& gift = TutorialPart2Popup::GetInstance(nullptr);
    EXPECT_NE(std::find(logLines().begin(), logLines().end(), "instantiate"), logLines().end());
    // Part 1 starts one step before its first line, at -1 with empty text, so it takes a tap to
    // show a line and a third tap to close.
    gift.Init(1);
    EXPECT_EQ(gift.tutorialStep, -1);
    EXPECT_EQ(gift.tutoTextField->text(), "");
    TapNext(gift);
    EXPECT_EQ(gift.tutoTextField->text(), "Not bad! C\u2019mon, I have a gift for you.");
    EXPECT_EQ(gift.buttonTextField->text(), "( Next )");
    TapNext(gift);
    EXPECT_EQ(gift.tutoTextField->text(), "This one is on me.");
    EXPECT_EQ(gift.buttonTextField->text(), "-");
    TapNext(gift);
    EXPECT_EQ(engine.FindObjectOfType<TutorialPart2Popup>(), nullptr);
    EXPECT_TRUE(errors().empty());
}

TEST_F(TutorialTest, GiftDialogSecondPartReachesLineFive) {
    LoadMatch();
    TutorialPart2Popup& gift = TutorialPart2Popup::GetInstance(nullptr);
    // Part 2 shows its first line at once, unlike part 1. Four lines take four taps, and the last
    // one stores the key.
    gift.Init(2);
    const char* lines[] = {
        "Oh! Lady Luck likes you!", "New Room, new look! Let\u2019s spruce up the Hotel.",
        "Tap any Floor to change its Room.", "Here, tap the [insert name here] Room to equip it."};
    for (const char* line : lines) {
        EXPECT_EQ(gift.tutoTextField->text(), line);
        TapNext(gift);
    }
    EXPECT_TRUE(settings().HasKey("TutorialDone"));
}

}  // namespace
