#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::CanvasGroup;
using engine::Engine;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Subscription;
using engine::Vec2;

// Counts what a button says, the way a hold button or a screen button listens.
struct Listener {
    explicit Listener(Button& button)
        : down(button.OnPointerDown().Subscribe([this] { ++downs; })),
          up(button.OnPointerUp().Subscribe([this] { ++ups; })),
          click(button.onClick().Subscribe([this] { ++clicks; })) {}
    int downs = 0;
    int ups = 0;
    int clicks = 0;
    Subscription down;
    Subscription up;
    Subscription click;
};

class ButtonTest : public ::testing::Test {
protected:
    GameObject& Canvas(int order = 0) {
        GameObject& o = engine.CreateGameObject("canvas");
        o.AddComponent<engine::Canvas>().SetSortingOrder(order);
        return o;
    }
    // An element with an image at `position` from the canvas centre.
    GameObject& Element(GameObject& parent, Vec2 position, Vec2 size, const char* name) {
        GameObject& o = engine.CreateGameObject(name, &parent);
        RectTransform& rt = o.AddComponent<RectTransform>();
        rt.SetAnchoredPosition(position);
        rt.SetSizeDelta(size);
        o.AddComponent<Image>();
        return o;
    }
    Button& ButtonAt(GameObject& parent, Vec2 position, const char* name = "button") {
        return Element(parent, position, {200, 200}, name).AddComponent<Button>();
    }
    static Vec2 CentreOf(const GameObject& o) {
        return o.GetComponent<RectTransform>()->ScreenRect()->center();
    }
    void Tap(Vec2 at) {
        engine.input().QueuePointerDown(at);
        engine.input().QueuePointerUp(at);
        engine.Step();
    }

    Engine engine;
};

TEST_F(ButtonTest, HoldButtonGestures) {
    struct Case {
        const char* name;
        // One string per frame: D/U press/release on the button, d/u beside it,
        // M/m moves onto/off it.
        std::vector<std::string> frames;
        std::string pressedAfterEachFrame;
        int downs;
        int ups;
        int clicks;
    };
    const Case cases[] = {
        {"tap within a frame", {"DU"}, "0", 1, 1, 1},
        {"hold, then let go over it", {"D", "", "", "U"}, "1110", 1, 1, 1},
        {"slide off lets go without a click", {"D", "m", "", "u"}, "1000", 1, 1, 0},
        {"sliding back does not press again", {"D", "m", "M", "U"}, "1000", 1, 1, 0},
        {"let go beside it", {"D", "u"}, "10", 1, 1, 0},
        {"press beside, slide on", {"d", "M", "U"}, "000", 0, 0, 0},
        {"two taps", {"DU", "DU"}, "00", 2, 2, 2},
    };
    GameObject& canvas = Canvas();
    Button& up = ButtonAt(canvas, {300, -800}, "up");
    Vec2 on = CentreOf(up.gameObject());
    Vec2 off{100, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Listener heard(up);
        std::string pressed;
        for (const std::string& frame : c.frames) {
            for (char op : frame) {
                switch (op) {
                    case 'D':
                        engine.input().QueuePointerDown(on);
                        break;
                    case 'd':
                        engine.input().QueuePointerDown(off);
                        break;
                    case 'U':
                        engine.input().QueuePointerUp(on);
                        break;
                    case 'u':
                        engine.input().QueuePointerUp(off);
                        break;
                    case 'M':
                        engine.input().QueuePointerMove(on);
                        break;
                    case 'm':
                        engine.input().QueuePointerMove(off);
                        break;
                }
            }
            engine.Step();
            pressed += up.pressed() ? '1' : '0';
        }
        EXPECT_EQ(pressed, c.pressedAfterEachFrame);
        EXPECT_EQ(heard.downs, c.downs);
        EXPECT_EQ(heard.ups, c.ups);
        EXPECT_EQ(heard.clicks, c.clicks);
        engine.input().QueueReleaseAll();
        engine.Step();
    }
}

TEST_F(ButtonTest, EachFingerHoldsItsOwnButton) {
    GameObject& canvas = Canvas();
    Button& hold = ButtonAt(canvas, {300, -800}, "hold");
    Button& tap = ButtonAt(canvas, {-300, 0}, "tap");
    Listener held(hold);
    Listener tapped(tap);
    Vec2 onHold = CentreOf(hold.gameObject());
    Vec2 onTap = CentreOf(tap.gameObject());
    constexpr int thumb = 7;
    constexpr int finger = 9;

    engine.input().QueuePointerDown(onHold, thumb);
    engine.Step();
    // A second finger taps the other button while the thumb stays down.
    engine.input().QueuePointerDown(onTap, finger);
    engine.input().QueuePointerUp(onTap, finger);
    engine.Step();
    EXPECT_TRUE(hold.pressed());
    EXPECT_EQ(hold.pressingPointer(), thumb);
    EXPECT_EQ(tapped.clicks, 1);
    EXPECT_EQ(held.ups, 0);
    // The thumb is the pointer; the other finger is not.
    EXPECT_TRUE(engine.input().GetPointer());
    EXPECT_EQ(engine.input().pointerPosition(), onHold);
    EXPECT_TRUE(engine.input().GetPointerUp(finger));
    EXPECT_FALSE(engine.input().IsPointerHeld(finger));

    // A finger landing on the held button presses nothing; the thumb's hold goes on.
    engine.input().QueuePointerDown(onHold, finger);
    engine.input().QueuePointerUp(onHold, finger);
    engine.Step();
    EXPECT_TRUE(hold.pressed());
    EXPECT_EQ(held.downs, 1);
    EXPECT_EQ(held.clicks, 0);

    // The thumb comes up while another finger holds the tap button: a click for the hold
    // button, and the pointer is up although a finger is still down.
    engine.input().QueuePointerDown(onTap, finger);
    engine.input().QueuePointerUp(onHold, thumb);
    engine.Step();
    EXPECT_FALSE(hold.pressed());
    EXPECT_EQ(held.clicks, 1);
    EXPECT_TRUE(tap.pressed());
    EXPECT_FALSE(engine.input().GetPointer());
    EXPECT_TRUE(engine.input().IsPointerHeld(finger));

    // Losing focus lets go of every finger without a click.
    engine.input().QueueReleaseAll();
    engine.Step();
    EXPECT_FALSE(tap.pressed());
    EXPECT_EQ(tapped.clicks, 1);
    EXPECT_FALSE(engine.input().IsPointerHeld(finger));
}

TEST_F(ButtonTest, APressGoesToTheTopMostTargetOnly) {
    GameObject& hud = Canvas();
    Button& lower = ButtonAt(hud, {0, 0}, "lower");
    Button& upper = ButtonAt(hud, {50, 0}, "upper");  // later sibling: drawn on top
    Vec2 both = CentreOf(lower.gameObject()) + Vec2{60, 0};
    Vec2 lowerOnly = CentreOf(lower.gameObject()) - Vec2{60, 0};
    Listener heardLower(lower);
    Listener heardUpper(upper);

    Tap(both);
    Tap(lowerOnly);
    EXPECT_EQ(heardUpper.clicks, 1);
    EXPECT_EQ(heardLower.clicks, 1);
    EXPECT_EQ(heardLower.downs, 1);

    // A label on a button passes the press to it.
    GameObject& label = Element(upper.gameObject(), {0, 0}, {150, 50}, "label");
    label.AddComponent<engine::Text>("GO");
    Tap(both);
    EXPECT_EQ(heardUpper.clicks, 2);

    // A screen opened on a canvas of higher order blocks everything below with its fader,
    // even where it has no button.
    GameObject& popup = Canvas(10);
    GameObject& fader = Element(popup, {0, 0}, {1080, 1920}, "fader");
    Button& close = ButtonAt(fader, {0, 600}, "close");
    Listener heardClose(close);
    Tap(both);
    Tap(CentreOf(close.gameObject()));
    EXPECT_EQ(heardUpper.clicks, 2);
    EXPECT_EQ(heardClose.clicks, 1);

    // A fader that catches nothing, or a group that lets presses through, does not block.
    fader.GetComponent<Image>()->SetRaycastTarget(false);
    Tap(both);
    EXPECT_EQ(heardUpper.clicks, 3);
    fader.GetComponent<Image>()->SetRaycastTarget(true);
    CanvasGroup& group = popup.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    Tap(both);
    EXPECT_EQ(heardUpper.clicks, 4);
    Tap(CentreOf(close.gameObject()));
    EXPECT_EQ(heardClose.clicks, 1);

    // A group that is not interactable still blocks but its buttons do nothing.
    group.SetBlocksRaycasts(true);
    group.SetInteractable(false);
    Tap(both);
    Tap(CentreOf(close.gameObject()));
    EXPECT_EQ(heardUpper.clicks, 4);
    EXPECT_EQ(heardClose.downs, 1);
    EXPECT_FALSE(close.IsInteractable());

    // Closing the screen gives the HUD back.
    popup.SetActive(false);
    upper.SetInteractable(false);
    Tap(both);
    EXPECT_EQ(heardUpper.downs, 4);
    EXPECT_EQ(heardLower.clicks, 1);
}

// The answer is kept between frames; each way the groups above can change is seen at once.
TEST_F(ButtonTest, InteractableFollowsEveryChangeToTheGroupsAbove) {
    GameObject& canvas = Canvas();
    GameObject& panel = Element(canvas, {0, 0}, {400, 400}, "panel");
    GameObject& other = Element(canvas, {0, 0}, {400, 400}, "other");
    Button& button = ButtonAt(panel, {0, 0});
    CanvasGroup& panelGroup = panel.AddComponent<CanvasGroup>();
    CanvasGroup& otherGroup = other.AddComponent<CanvasGroup>();
    otherGroup.SetInteractable(false);
    struct Step {
        const char* change;
        std::function<void()> make;
        bool interactable;
    };
    const std::vector<Step> steps = {
        {"as made", [] {}, true},
        {"its group turns interaction off", [&] { panelGroup.SetInteractable(false); }, false},
        {"its group is switched off", [&] { panelGroup.SetEnabled(false); }, true},
        {"its group is switched on again", [&] { panelGroup.SetEnabled(true); }, false},
        {"its group turns interaction on", [&] { panelGroup.SetInteractable(true); }, true},
        {"moved under a group that is off", [&] { button.gameObject().SetParent(&other); }, false},
        {"that group turns interaction on", [&] { otherGroup.SetInteractable(true); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        EXPECT_EQ(button.IsInteractable(), step.interactable);
        engine.Step();
        EXPECT_EQ(button.IsInteractable(), step.interactable);
    }
}

TEST_F(ButtonTest, AButtonThatGoesAwayWhileHeldIsLetGo) {
    GameObject& hud = Canvas();
    Button& up = ButtonAt(hud, {300, -800});
    Listener heard(up);
    Vec2 on = CentreOf(up.gameObject());

    engine.input().QueuePointerDown(on);
    engine.Step();
    ASSERT_TRUE(up.pressed());
    up.gameObject().SetActive(false);
    EXPECT_FALSE(up.pressed());
    EXPECT_EQ(heard.ups, 1);
    up.gameObject().SetActive(true);
    engine.input().QueuePointerUp(on);
    engine.Step();
    EXPECT_EQ(heard.ups, 1);
    EXPECT_EQ(heard.clicks, 0);

    // Made non-interactable while held (a booster used): let go at the next frame.
    engine.input().QueuePointerDown(on);
    engine.Step();
    ASSERT_TRUE(up.pressed());
    up.SetInteractable(false);
    engine.Step();
    EXPECT_FALSE(up.pressed());
    EXPECT_EQ(heard.ups, 2);

    // A button that moves out from under a still finger is let go too.
    up.SetInteractable(true);
    engine.input().QueuePointerUp(on);
    engine.input().QueuePointerDown(on);
    engine.Step();
    ASSERT_TRUE(up.pressed());
    up.GetComponent<RectTransform>()->SetAnchoredPosition({-300, -800});
    engine.Step();
    EXPECT_FALSE(up.pressed());
    EXPECT_EQ(heard.clicks, 0);
}

TEST_F(ButtonTest, PressedAndDisabledLooksTintTheTargetGraphic) {
    GameObject& hud = Canvas();
    // The button is added before its image, as a builder may well do.
    GameObject& o = engine.CreateGameObject("button", &hud);
    o.AddComponent<RectTransform>();
    Button& button = o.AddComponent<Button>();
    Image& image = o.AddComponent<Image>();
    Vec2 on = CentreOf(o);
    engine.Step();
    EXPECT_EQ(image.tint(), button.tints().normal);
    engine.input().QueuePointerDown(on);
    engine.Step();
    EXPECT_EQ(image.tint(), button.tints().pressed);
    button.SetInteractable(false);
    engine.Step();
    EXPECT_EQ(image.tint(), button.tints().disabled);
    EXPECT_FLOAT_EQ(engine.drawList().ui()[0].color.a, button.tints().disabled.a);
    EXPECT_EQ(image.color(), engine::Color::White());
}

TEST_F(ButtonTest, AButtonOutsideACanvasIsPressedThroughItsColliderBelowTheInterface) {
    GameObject& eye = engine.CreateGameObject("camera");
    eye.AddComponent<engine::Camera>().SetOrthographicSize(5.0f);
    GameObject& floor = engine.CreateGameObject("floor");
    floor.transform().SetPosition({1.0f, 2.0f, 0.0f});
    floor.AddComponent<engine::BoxCollider2D>().SetSize({2.0f, 1.0f});
    Button& floorButton = floor.AddComponent<Button>();
    Listener heard(floorButton);
    engine::Camera& camera = *eye.GetComponent<engine::Camera>();
    auto screenOf = [&](engine::Vec3 world) {
        engine::Vec3 s = camera.WorldToScreenPoint(world);
        return Vec2{s.x, s.y};
    };

    Tap(screenOf({1.5f, 2.2f, 0.0f}));
    Tap(screenOf({2.5f, 2.2f, 0.0f}));
    EXPECT_EQ(heard.clicks, 1);

    GameObject& hud = Canvas();
    ButtonAt(hud, {0, 0});
    hud.GetComponentInChildren<RectTransform>()->SetAnchoredPosition(screenOf({1.5f, 2.2f, 0.0f}) -
                                                                     Vec2{540, 960});
    Tap(screenOf({1.5f, 2.2f, 0.0f}));
    EXPECT_EQ(heard.clicks, 1);
}

}  // namespace
