#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "frontend/DevPanel_Ctl.h"
#include "frontend/DevToolsFixture.h"
#include "frontend/RateUsPanel_Ctl.h"
#include "frontend/Review_Ctl.h"
#include "frontend/SafeAreaCheck.h"
#include "frontend/SimulatedVideoPopup.h"
#include "match/Gameplay_Ctl.h"
#include "match/Pointer.h"
#include "match/UI_Ctl.h"

namespace {

// Every screen of the game opened on a phone with a notch and a home bar: no button a
// player can press may lie under either.
class SafeAreaScreensTest : public DevToolsFixture {
protected:
    void SetUp() override { engine.screen().SetSafeArea(SafeAreaCheck::PhoneSafeArea()); }

    engine::GameObject& Menu() { return *engine.FindObject("MainMenu"); }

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
};

TEST_F(SafeAreaScreensTest, TheMatchHudWithItsDeveloperPanelOpen) {
    engine::Application::Facts development;
    development.developmentBuild = true;
    engine.application().SetFacts(development);
    LoadMatch();
    Tap(match().uI_Ctl->showDevPanelButton);
    ExpectEveryButtonInside("HUD");
}

TEST_F(SafeAreaScreensTest, TheDeveloperToolsAndTheRateUsPanel) {
    BootMenu();
    DevPanel_Ctl& panel = DevPanel_Ctl::GetInstance(Menu());
    Step();
    ExpectEveryButtonInside("developer panel");
    engine.Destroy(panel.gameObject());

    RateUsPanel_Ctl& rateUs = Review_Ctl::Instance()->ShowReviewPopup();
    Step();
    ExpectEveryButtonInside("rate-us question");
    Tap(rateUs.introPositiveAnswer);
    ExpectEveryButtonInside("rate-us request to rate");
    engine.Destroy(rateUs.gameObject());
    RateUsPanel_Ctl& writing = Review_Ctl::Instance()->ShowReviewPopup();
    Step();
    Tap(writing.introNegativeAnswer);
    ExpectEveryButtonInside("rate-us offer to write");
    engine.Destroy(writing.gameObject());

    SimulatedVideoPopup::Play(engine, "DoubleCoins", nullptr);
    Step();
    ExpectEveryButtonInside("simulated video");
}

}  // namespace
