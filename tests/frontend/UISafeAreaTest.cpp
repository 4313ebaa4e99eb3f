/*
 * Checks how an element is fitted to the part of the screen that cut-outs leave free. The first
 * tests work on a bare engine with one canvas: they set a safe area, attach the component and read
 * the offsets it gives the element's rectangle. They cover edges that are ignored, elements that
 * start inactive and a screen that changes size while running. The last test loads a real match
 * and measures where its buttons end up on the screen.
 */
#include "frontend/UISafeArea.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "match/Gameplay_Ctl.h"
#include "match/MatchFixture.h"
#include "match/UI_Ctl.h"

namespace {

using engine::Rect;
using engine::Vec2;

// A canvas over the 1080 x 1920 screen with one element stretched over it.
class UISafeAreaTest : public ::testing::Test {
protected:
    // Anchors in the parent's corners and a size delta of zero make both offsets zero, so whatever
    // they hold later comes from the component.
    UISafeAreaTest() {
        canvas.AddComponent<engine::Canvas>();
        element = &engine.CreateGameObject("Element", &canvas);
        rect = &element->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
    }

    // A top notch of 132 pixels, a home bar of 102 and a 30-pixel cut on the left.
    void CutOutTheScreen() { engine.screen().SetSafeArea(Rect(30.0f, 102.0f, 1050.0f, 1686.0f)); }

    // Declared first because the canvas below is created from it while the members are
    // initialised.
    engine::Engine engine;
    engine::GameObject& canvas = engine.CreateGameObject("Canvas");
    engine::GameObject* element = nullptr;
    engine::RectTransform* rect = nullptr;
};

TEST_F(UISafeAreaTest, WithoutCutOutsTheElementKeepsTheWholeParent) {
    element->AddComponent<UISafeArea>();
    EXPECT_EQ(rect->offsetMin(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(rect->offsetMax(), Vec2(0.0f, 0.0f));
}

TEST_F(UISafeAreaTest, EachEdgeFitsTheSafeAreaUnlessIgnored) {
    struct Case {
        const char* name;
        bool top, bottom, left, right;
        Vec2 min, max;
    };
    // The designed offsets an ignored edge keeps.
    const Vec2 designedMin{5.0f, 6.0f};
    const Vec2 designedMax{-7.0f, -8.0f};
    // Offsets count from the parent's edges. The safe area ends at 30 + 1050 = 1080 on the right,
    // which gives 0, and at 102 + 1686 = 1788 on top, which gives 1788 - 1920 = -132. An ignored
    // edge keeps its designed 5, 6, -7 or -8.
    const Case cases[] = {
        {"none ignored", false, false, false, false, {30.0f, 102.0f}, {0.0f, -132.0f}},
        {"top", true, false, false, false, {30.0f, 102.0f}, {0.0f, -8.0f}},
        {"bottom", false, true, false, false, {30.0f, 6.0f}, {0.0f, -132.0f}},
        {"left and right", false, false, true, true, {5.0f, 102.0f}, {-7.0f, -132.0f}},
    };
    CutOutTheScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& object = engine.CreateGameObject(c.name, &canvas);
        engine::RectTransform& fitted = object.AddComponent<engine::RectTransform>();
        fitted.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        fitted.SetSizeDelta({0.0f, 0.0f});
        fitted.SetOffsetMin(designedMin);
        fitted.SetOffsetMax(designedMax);
        // Kept inactive while the component is added, since the flags must be set before the first
        // fitting. Switching the object on below is what triggers it.
        object.SetActive(false);
        UISafeArea& area = object.AddComponent<UISafeArea>();
        area.ignoreTop = c.top;
        area.ignoreBottom = c.bottom;
        area.ignoreLeft = c.left;
        area.ignoreRight = c.right;
        object.SetActive(true);
        EXPECT_EQ(fitted.offsetMin(), c.min);
        EXPECT_EQ(fitted.offsetMax(), c.max);
        // The remembered values are those of the full safe area, ignored edges included: with left
        // ignored the offset stays 5 while this still holds 30.
        EXPECT_EQ(area.lastMin, Vec2(30.0f, 102.0f));
        EXPECT_EQ(area.lastMax, Vec2(0.0f, -132.0f));
    }
}

TEST_F(UISafeAreaTest, AnElementInactiveWhenMadeIsFittedWhenFirstEnabled) {
    element->SetActive(false);
    element->AddComponent<UISafeArea>();
    CutOutTheScreen();
    // A frame passes with the element inactive and must leave it alone. Enabling it then fits it
    // at once, with no further frame.
    engine.Step();
    EXPECT_EQ(rect->offsetMax(), Vec2(0.0f, 0.0f));
    element->SetActive(true);
    EXPECT_EQ(rect->offsetMin(), Vec2(30.0f, 102.0f));
    EXPECT_EQ(rect->offsetMax(), Vec2(0.0f, -132.0f));
}

TEST_F(UISafeAreaTest, ANewScreenRefitsOnTheNextFrameInDesignUnits) {
    element->AddComponent<UISafeArea>();
    // The window's half-size play area, with the same cut-outs at its scale.
    engine.screen().SetSize(540, 960);
    // Half the size of the other cut-outs, and the result is scaled back by 1080 / 540 = 2: the
    // bottom is 51 * 2 = 102 and the top (51 + 843 - 960) * 2 = -132.
    engine.screen().SetSafeArea(Rect(15.0f, 51.0f, 525.0f, 843.0f));
    // Unlike enabling, a change of screen is picked up in the next frame, so the offsets are right
    // only after this step.
    engine.Step();
    EXPECT_EQ(rect->offsetMin(), Vec2(30.0f, 102.0f));
    EXPECT_EQ(rect->offsetMax(), Vec2(0.0f, -132.0f));
}

class HudSafeAreaTest : public MatchFixture {};

TEST_F(HudSafeAreaTest, EveryButtonOfTheHudStandsInsideTheSafeArea) {
    engine::Application::Facts developmentBuild;
    // The buttons measured below include the one for the developer panel, so the build is marked
    // as a development one before the match loads.
    developmentBuild.developmentBuild = true;
    engine.application().SetFacts(developmentBuild);
    // Full width, so just the lower and upper edges matter: 102 and 102 + 1686 = 1788.
    const Rect safe(0.0f, 102.0f, 1080.0f, 1686.0f);
    engine.screen().SetSafeArea(safe);
    LoadMatch();
    UI_Ctl& ui = *match().uI_Ctl;
    for (engine::Button* button : {ui.pauseButton, ui.stopSpawnButton, ui.superSnapButton,
                                   ui.cleanFloorButton, ui.showDevPanelButton}) {
        std::optional<Rect> box = button->GetComponent<engine::RectTransform>()->ScreenRect();
        // There may be no rectangle to give, so this stops the test before the value is used.
        ASSERT_TRUE(box);
        SCOPED_TRACE(button->gameObject().name());
        EXPECT_GE(box->yMin(), safe.yMin());
        EXPECT_LE(box->yMax(), safe.yMax());
    }
    std::optional<Rect> topBar =
        ui.topButtonBar->GetComponent<engine::RectTransform>()->ScreenRect();
    ASSERT_TRUE(topBar);
    EXPECT_FLOAT_EQ(topBar->yMax(), safe.yMax()) << "the bar sits right under the notch";
}

}  // namespace
