/*
 * Checks the match's on-screen controls against the player's booster stocks, the session's coins
 * and the passing of time. A test saves stocks or build facts first, loads a match, then calls the
 * controller or taps its buttons and steps the engine. That order matters because the loaded scene
 * is expected to show the saved stocks at once. Effects that take time are checked part of the way
 * through as well as at the end, so a jump straight to the final value fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/Gameplay_Ctl.h"
#include "match/MatchFixture.h"
#include "match/Pointer.h"
#include "match/UI_Ctl.h"
#include "progress/PlayerDataManager.h"
#include "run/GameManager.h"

namespace {

class UI_CtlTest : public MatchFixture {
protected:
    UI_Ctl& ui() const { return *match().uI_Ctl; }

    // Saves these booster stocks in the player record before the match loads.
    void GiveBoosters(int stopSpawn, int cleanFloor) {
        PlayerDataManager::Open(settings(), engine.log());
        PlayerDataManager::SetBooster1(stopSpawn);
        PlayerDataManager::SetBooster2(cleanFloor);
        PlayerDataManager::Close();
    }

    // Reads the active flag of the text's parent, since the parent is what gets hidden when there
    // is no stock. The text keeps its content meanwhile: with a stock of 0 it still reads "0".
    static bool StockShown(const engine::Text& amount) {
        return amount.gameObject().parent()->activeSelf();
    }

    // The angle comes from the overlay's parent, because that is the object expected to turn,
    // while the overlay itself is switched on and off.
    static float AngleZ(const engine::GameObject& overlay) {
        return overlay.parent()->transform().localEulerAngles().z;
    }
};

struct StockCase {
    int stopSpawn;
    int cleanFloor;
};

class BoosterStockTest : public UI_CtlTest, public ::testing::WithParamInterface<StockCase> {};

TEST_P(BoosterStockTest, NormalMatchShowsStocksAndDisablesEmptyBoosters) {
    GiveBoosters(GetParam().stopSpawn, GetParam().cleanFloor);
    LoadMatch();
    struct Shown {
        int stock;
        engine::Button* button;
        engine::Image* cooldown;
        engine::Text* amount;
    };
    // Pairs each stock with its own widgets, so both boosters go through the same checks. It is
    // built after LoadMatch because the widget pointers come from the loaded match.
    for (const Shown& shown : {Shown{GetParam().stopSpawn, ui().stopSpawnButton,
                                     ui().stopSpawnCooldownImage, ui().stopSpawnAmountText},
                               Shown{GetParam().cleanFloor, ui().cleanFloorButton,
                                     ui().cleanFloorCooldownImage, ui().cleanFloorAmountText}}) {
        SCOPED_TRACE(shown.button->gameObject().name());
        // With the stocks 2 and 0, the stop-spawn button is usable, shows "2" and has a cooldown
        // fill of 0, while the clean-floor button is disabled, hides its "0" and is fully covered
        // with a fill of 1.
        bool ready = shown.stock > 0;
        EXPECT_EQ(shown.button->interactable(), ready);
        EXPECT_EQ(StockShown(*shown.amount), ready);
        EXPECT_EQ(shown.amount->text(), std::to_string(shown.stock));
        EXPECT_FLOAT_EQ(shown.cooldown->fillAmount(), ready ? 0.0f : 1.0f);
    }
    // The super-snap button has no booster behind it: the scene makes it out of use, never
    // a button that does nothing.
    EXPECT_FALSE(ui().superSnapButton->interactable());
    EXPECT_TRUE(ui().score_text->gameObject().activeSelf());
}

// The pairs cover no stock, each booster alone, and both. The lopsided pairs {2, 0} and {0, 3}
// fail if the two boosters' widgets or stocks are swapped.
INSTANTIATE_TEST_SUITE_P(Stocks, BoosterStockTest,
                         ::testing::Values(StockCase{0, 0}, StockCase{2, 0}, StockCase{0, 3},
                                           StockCase{1, 1}));

TEST_F(UI_CtlTest, TutorialMatchShowsNoStockAndHidesTheScore) {
    // Both stocks are above zero, so the zeros and disabled buttons expected below must come from
    // the tutorial and not from an empty record.
    GiveBoosters(3, 3);
    LoadMatch(MatchKind::Tutorial);
    for (engine::Button* button :
         {ui().stopSpawnButton, ui().cleanFloorButton, ui().superSnapButton}) {
        EXPECT_FALSE(button->interactable()) << button->gameObject().name();
    }
    for (engine::Text* amount :
         {ui().stopSpawnAmountText, ui().cleanFloorAmountText, ui().superSnapAmountText}) {
        EXPECT_EQ(amount->text(), "0");
        EXPECT_FALSE(StockShown(*amount));
    }
    EXPECT_FLOAT_EQ(ui().superSnapCooldownImage->fillAmount(), 1.0f);
    EXPECT_FALSE(ui().score_text->gameObject().activeSelf());
}

TEST_F(UI_CtlTest, ScoreShowsTheSessionCoins) {
    LoadMatch();
    EXPECT_EQ(ui().score_text->text(), "SCORE: 0");
    match().AddCoinsToSession(7);
    match().AddCoinsToSession(30);
    EXPECT_EQ(ui().score_text->text(), "SCORE: 37");
}

TEST_F(UI_CtlTest, CooldownDrainsLinearlyAndStandsStillWhilePaused) {
    GiveBoosters(3, 3);
    LoadMatch();
    engine::Button& button = *ui().stopSpawnButton;
    engine::Image& cooldown = *ui().stopSpawnCooldownImage;

    // The arguments are the cooldown in seconds and the stock left after the use: 3 were saved,
    // one is used, and the button must show the 2 passed here.
    ui().StartStopSpawnButtonVisual(2.0f, 2);
    EXPECT_FALSE(button.interactable());
    EXPECT_EQ(ui().stopSpawnAmountText->text(), "2");
    EXPECT_GT(cooldown.fillAmount(), 0.98f);

    StepSeconds(1.0f);
    // One of the two seconds has passed, so half the fill is left. The tolerance of 0.02 amounts
    // to 0.04 seconds of this cooldown, which leaves room for frame steps.
    EXPECT_NEAR(cooldown.fillAmount(), 0.5f, 0.02f);
    float before = cooldown.fillAmount();
    // Five seconds is longer than the whole cooldown, so a cooldown that ignored the time scale
    // would have run out during this pause.
    engine.time().SetTimeScale(0.0f);
    StepSeconds(5.0f);
    EXPECT_FLOAT_EQ(cooldown.fillAmount(), before);
    EXPECT_FALSE(button.interactable());
    engine.time().SetTimeScale(1.0f);

    // Brings the unpaused time to about 1.9 of the 2 seconds, so the button must still be
    // disabled. The wait after it allows up to 2.1 seconds.
    StepSeconds(0.9f);
    EXPECT_FALSE(button.interactable());
    EXPECT_TRUE(StepUntil([&] { return button.interactable(); }, 0.2f));
    EXPECT_FLOAT_EQ(cooldown.fillAmount(), 0.0f);
}

TEST_F(UI_CtlTest, UsingTheLastBoosterDisablesItsButtonForGood) {
    GiveBoosters(1, 1);
    LoadMatch();
    ui().StartStopSpawnButtonVisual(30.0f, 0);
    ui().StartCleanFloorButtonVisual(30.0f, 0);
    // Steps past the end of both 30-second cooldowns. With a stock of 0 their end must not bring
    // the buttons back, and the fill stays at 1 instead of draining to 0.
    StepSeconds(40.0f);
    EXPECT_FALSE(ui().stopSpawnButton->interactable());
    EXPECT_FALSE(ui().cleanFloorButton->interactable());
    EXPECT_FALSE(StockShown(*ui().stopSpawnAmountText));
    EXPECT_FALSE(StockShown(*ui().cleanFloorAmountText));
    EXPECT_FLOAT_EQ(ui().stopSpawnCooldownImage->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(ui().cleanFloorCooldownImage->fillAmount(), 1.0f);
}

TEST_F(UI_CtlTest, EndOfMatchGreysTheScreenAndShowsTheText) {
    LoadMatch();
    ASSERT_FALSE(ui().gameOverGrey->gameObject().activeSelf());
    ui().FadeToGreyAndShowEndGameText();
    EXPECT_TRUE(ui().gameOverGrey->gameObject().activeSelf());
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(ui().gameOverText->color().a, 1.0f);
    // The grey layer fades to an alpha of 0.75 over two seconds, so it is at half of that, 0.375,
    // after one second, when the text is already opaque.
    EXPECT_NEAR(ui().gameOverGrey->color().a, 0.375f, 0.01f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(ui().gameOverGrey->color().a, 0.75f);
}

TEST_F(UI_CtlTest, ScientistFlipsTurnBothDirectionButtonsTogether) {
    LoadMatch();
    engine::GameObject& up = *ui().upButtonElectricityImage;
    engine::GameObject& down = *ui().downButtonElectricityImage;
    // The normal position is 180 degrees and the flipped one is 0, so the first flip below must
    // end at 0 and the second back at 180.
    ASSERT_FLOAT_EQ(AngleZ(up), 180.0f);
    ASSERT_FLOAT_EQ(AngleZ(down), 180.0f);

    ui().EnableScientistVisual();
    EXPECT_TRUE(up.activeSelf());
    EXPECT_TRUE(down.activeSelf());
    ui().FlipButtonRotationUpsideDown();
    // Half a turn at 720 degrees a second takes a quarter of a second.
    StepSeconds(0.125f);
    // 0.125 seconds at 720 degrees a second is 90 degrees. The absolute value accepts a turn in
    // either direction, and 6 degrees of tolerance stands for 1/120 of a second.
    EXPECT_NEAR(std::abs(AngleZ(up)), 90.0f, 6.0f);
    EXPECT_NEAR(AngleZ(down), AngleZ(up), 0.001f);
    // In total 0.325 seconds have now passed, more than the 0.25 the half turn needs, so the angle
    // must have stopped at 0 without overshooting.
    StepSeconds(0.2f);
    EXPECT_NEAR(AngleZ(up), 0.0f, 0.001f);
    EXPECT_NEAR(AngleZ(down), 0.0f, 0.001f);

    ui().FlipButtonRotationToNormal();
    StepSeconds(0.3f);
    // 180 and -180 degrees are the same position, so the sign is dropped before comparing.
    EXPECT_NEAR(std::abs(AngleZ(up)), 180.0f, 0.001f);
    EXPECT_NEAR(std::abs(AngleZ(down)), 180.0f, 0.001f);
    ui().DisableScientistVisual();
    EXPECT_FALSE(up.activeSelf());
    EXPECT_FALSE(down.activeSelf());
}

TEST_F(UI_CtlTest, PlayersBuildShowsNoDeveloperButton) {
    LoadMatch();
    EXPECT_FALSE(ui().showDevPanelButton->gameObject().activeSelf());
    EXPECT_FALSE(ui().devPanel->activeSelf());
}

TEST_F(UI_CtlTest, DeveloperControlsToggleThePanelAddCoinsAndEndTheMatch) {
    engine::Application::Facts developmentBuild;
    developmentBuild.developmentBuild = true;
    // The facts are set before the load, since the developer button is expected to be visible as
    // soon as the match is there.
    engine.application().SetFacts(developmentBuild);
    LoadMatch();
    ASSERT_TRUE(ui().showDevPanelButton->gameObject().activeSelf());
    ASSERT_FALSE(ui().devPanel->activeSelf());
    Pointer::Tap(engine, ui().showDevPanelButton->gameObject());
    Step();
    EXPECT_TRUE(ui().devPanel->activeSelf());

    Pointer::Tap(engine, ui().addScoreButton->gameObject());
    Step();
    EXPECT_EQ(match().currentGameplaySession.totalCoins, 1000);
    EXPECT_EQ(ui().score_text->text(), "SCORE: 1000");

    Pointer::Tap(engine, ui().showDevPanelButton->gameObject());
    Step();
    EXPECT_FALSE(ui().devPanel->activeSelf());
    // The previous tap closed the panel, so it is opened again before the game-over button is
    // tapped.
    Pointer::Tap(engine, ui().showDevPanelButton->gameObject());
    Step();

    Pointer::Tap(engine, ui().gameOverButton->gameObject());
    Step();
    EXPECT_TRUE(match().gameOver);
    EXPECT_EQ(match().fullFloor(), nullptr);
    EXPECT_FALSE(ui().topButtonBar->activeSelf());
    EXPECT_FALSE(ui().bottomButtonBar->activeSelf());
    EXPECT_TRUE(errors().empty());
}

}  // namespace
