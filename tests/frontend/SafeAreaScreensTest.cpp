#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "frontend/CatalogueFloor.h"
#include "frontend/CataloguePopup.h"
#include "frontend/DevPanel_Ctl.h"
#include "frontend/DevToolsFixture.h"
#include "frontend/MainMenu_UI_Ctl.h"
#include "frontend/RateUsPanel_Ctl.h"
#include "frontend/Review_Ctl.h"
#include "frontend/SafeAreaCheck.h"
#include "frontend/SimulatedVideoPopup.h"
#include "match/CameraAnim_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "match/Pointer.h"
#include "match/UI_Ctl.h"
#include "rooms/CustomizePopup2.h"
#include "rooms/Customize_Ctl.h"
#include "rooms/Gacha_Ctl.h"
#include "scenes/SceneRegistry.h"

namespace {

// Every screen of the game opened on a phone with a notch and a home bar: no button a
// player can press may lie under either.
class SafeAreaScreensTest : public DevToolsFixture {
protected:
    void SetUp() override { engine.screen().SetSafeArea(SafeAreaCheck::PhoneSafeArea()); }

    void Tap(const engine::Button* button) {
        ASSERT_NE(button, nullptr);
        Pointer::Tap(engine, button->gameObject());
        Step();
    }

    // The buttons of what shows now are all inside the safe area, and there are some.
    void ExpectEveryButtonInside(const std::string& screen) {
        SCOPED_TRACE(screen);
        EXPECT_GT(SafeAreaCheck::ButtonsSeen(engine), 0) << "nothing to press: not opened?";
        EXPECT_EQ(SafeAreaCheck::ButtonsOutside(engine), std::vector<std::string>{});
    }

    void DevelopmentBuild() {
        engine::Application::Facts development;
        development.developmentBuild = true;
        engine.application().SetFacts(development);
    }
};

// Each scene as it starts, in a development build (its developer buttons too), with the
// main menu's mission panel open.
TEST_F(SafeAreaScreensTest, EveryScene) {
    BootMenu();
    MainMenu_UI_Ctl& menu = *MainMenu_UI_Ctl::Instance();
    ASSERT_TRUE(StepUntil([&] { return menu.canvasTransform->ActiveInHierarchy(); }, 6.0f));
    ExpectEveryButtonInside("MainMenu");
    Tap(menu.showMissionsButton);
    StepSeconds(1.0f);
    ExpectEveryButtonInside("MainMenu with its mission panel");

    for (std::string_view scene : SceneRegistry::Names()) {
        if (scene == "MainMenu") {
            continue;
        }
        ASSERT_TRUE(engine.scenes().LoadScene(scene));
        Step(2);
        SCOPED_TRACE(std::string(scene));
        EXPECT_EQ(SafeAreaCheck::ButtonsOutside(engine), std::vector<std::string>{});
    }
}

// Every pop-up the game registers, opened over a match's screen layer as the match opens
// its own, so that a new screen is walked the day it is registered.
TEST_F(SafeAreaScreensTest, EveryPopUpOverAMatch) {
    DevelopmentBuild();
    LoadMatch();
    Tap(match().uI_Ctl->showDevPanelButton);
    ExpectEveryButtonInside("HUD with its developer panel open");
    std::vector<const engine::Template*> popups = engine.templates().FindAll("Popups");
    ASSERT_GT(popups.size(), 10u);
    for (const engine::Template* popup : popups) {
        engine::GameObject& opened = engine.Instantiate(*popup, match().uI_Ctl->gameUiTransform);
        opened.SetActive(true);
        // Past its pop-in, whose overshoot is no place to judge.
        StepSeconds(0.5f);
        ExpectEveryButtonInside(popup->name);
        engine.Destroy(opened);
        Step();
    }
}

// The screens whose buttons change with their steps, in each step.
TEST_F(SafeAreaScreensTest, TheRateUsPanelsStepsAndTheSimulatedVideo) {
    BootMenu();
    RateUsPanel_Ctl& rateUs = Review_Ctl::Instance()->ShowReviewPopup();
    StepSeconds(0.5f);
    ExpectEveryButtonInside("rate-us question");
    Tap(rateUs.introPositiveAnswer);
    ExpectEveryButtonInside("rate-us request to rate");
    engine.Destroy(rateUs.gameObject());
    RateUsPanel_Ctl& writing = Review_Ctl::Instance()->ShowReviewPopup();
    StepSeconds(0.5f);
    Tap(writing.introNegativeAnswer);
    ExpectEveryButtonInside("rate-us offer to write");
    engine.Destroy(writing.gameObject());

    SimulatedVideoPopup::Play(engine, "DoubleCoins", nullptr);
    Step();
    ExpectEveryButtonInside("simulated video");
}

// The rooms' screens in their steps: the catalogue with its entries, a room's information
// and the shop over it; the gacha's machine and its reveal; customization's room chooser.
TEST_F(SafeAreaScreensTest, TheRoomsScreensInTheirSteps) {
    // A real match played: the gacha's first pull is free.
    settings().SetInt("firstMatchPlayed", 1);
    BootMenu();
    MainMenu_UI_Ctl& menu = *MainMenu_UI_Ctl::Instance();
    ASSERT_TRUE(StepUntil([&] { return menu.canvasTransform->ActiveInHierarchy(); }, 6.0f));
    Tap(menu.shopButton);
    StepSeconds(0.5f);
    CataloguePopup& catalogue = *CataloguePopup::Instance();
    ASSERT_FALSE(catalogue.entries.empty());
    ExpectEveryButtonInside("catalogue");
    Tap(catalogue.entries.front()->infoButton);
    ExpectEveryButtonInside("catalogue with a room's information");
    Tap(catalogue.infoPanelClose);
    Tap(catalogue.addHardCurrencyButton);
    StepSeconds(0.5f);
    ExpectEveryButtonInside("shop over the catalogue");

    ASSERT_TRUE(engine.scenes().LoadScene("GachaScene"));
    StepSeconds(Gacha_Ctl::fadeTime + 0.1f);
    Gacha_Ctl& gacha = *Gacha_Ctl::Instance();
    ExpectEveryButtonInside("gacha machine");
    Tap(gacha.gachaButton);
    ASSERT_TRUE(StepUntil([&] { return gacha.tapButton->gameObject().ActiveInHierarchy(); }, 8.0f));
    // The padlock's tap area is the whole screen on purpose: a tap anywhere knocks.
    StepSeconds(0.5f);
    Tap(gacha.tapButton);
    ASSERT_TRUE(
        StepUntil([&] { return gacha.backButton->gameObject().ActiveInHierarchy(); }, 6.0f));
    StepSeconds(Gacha_Ctl::backButtonPopTime);
    ExpectEveryButtonInside("gacha's reveal");

    ASSERT_TRUE(engine.scenes().LoadScene("CustomizationMenu"));
    Step();
    StepSeconds(CameraAnim_Ctl::Instance()->animLength + 0.1f);
    ExpectEveryButtonInside("customization");
    Customize_Ctl& customize = *Customize_Ctl::Instance();
    customize.FloorToCustomizePressed(*customize.floorButtons.front());
    StepSeconds(0.5f);
    ASSERT_NE(CustomizePopup2::Instance(), nullptr);
    ExpectEveryButtonInside("customization's room chooser");
}

}  // namespace
