/*
 * Checks how SdlInput turns SDL events into the engine's input state. Tests build events by hand,
 * push them into SDL's queue and call NextFrame, and only after its engine step do the axis, keys
 * and pointer show the change. Pointer positions go from window points through the mapping set in
 * SetUp to play area pixels, counted from the bottom left. Held keys and buttons last across
 * frames, so cases that share a test release what they pressed before the next begins.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "platform/sdl/InputScript.h"
#include "platform/sdl/SdlContext.h"

namespace {

using engine::Key;
using engine::Vec2;

// Records each call in order, so that a test can check how often the pause was reported as well as
// its value.
class PauseListener : public engine::Component {
public:
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
    std::vector<bool> heard;
};

// SDL's own event queue on the offscreen video driver: events pushed with SDL_PushEvent
// are polled and handed to SdlInput as the window's frame loop does, then the engine
// steps a frame.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this hint when the video subsystem starts, so it has to be set before the
        // context opens.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        engine::Result<std::unique_ptr<SdlContext>> sdl =
            SdlContext::Open(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        ASSERT_TRUE(sdl) << sdl.Error();
        sdl_ = std::move(sdl).Value();
        // Starting video can queue events of its own; they are dropped so that the first frame
        // sees just what the test pushed.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input_ = std::make_unique<SdlInput>(engine_);
        // A 1080 x 1200 drawable: the 540 x 960 window's points are half its pixels, and
        // the 675 x 1200 play area starts 202 pixels in.
        input_->SetMapping(Letterbox::Fit(1080, 1200), {2.0f, 2.0f});
    }
    void TearDown() override {
        // Goes before the SDL context it was made under; the engine it refers to is a member and
        // outlives both.
        input_.reset();
        sdl_.reset();
    }

    // Polls what was pushed into this SdlInput, then steps the engine.
    void NextFrame() {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            input_->Handle(event);
        }
        engine_.Step();
    }
    // SDL copies the event, so one variable can be changed and pushed again. It returns 1 when the
    // event is queued, 0 when a filter drops it and a negative number on error, so only 1 passes.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Fills in the scancode but leaves the key symbol at zero, so these tests depend on SdlInput
    // reading the physical key.
    static SDL_Event KeyEvent(SDL_Scancode code, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = code;
        return event;
    }
    // Coordinates are window points, not drawable pixels. The zeroed `which` marks a real mouse,
    // unlike SDL_TOUCH_MOUSEID.
    static SDL_Event MouseButton(bool down, int x, int y) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    engine::Engine engine_;
    std::unique_ptr<SdlContext> sdl_;
    std::unique_ptr<SdlInput> input_;
};

TEST_F(SdlInputTest, KeysDriveTheVerticalAxisFromTheNextFrame) {
    struct Case {
        std::vector<SDL_Scancode> held;
        float axis;
    };
    // Up and S held together are +1 and -1, which cancel to 0.
    const std::vector<Case> cases = {
        {{SDL_SCANCODE_UP}, 1.0f},
        {{SDL_SCANCODE_W}, 1.0f},
        {{SDL_SCANCODE_DOWN}, -1.0f},
        {{SDL_SCANCODE_S}, -1.0f},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_S}, 0.0f},
        {{SDL_SCANCODE_SPACE}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.held.front()));
        for (SDL_Scancode code : c.held) {
            Push(KeyEvent(code, true));
        }
        EXPECT_EQ(engine_.input().GetAxis("Vertical"), 0.0f) << "not before the next frame";
        NextFrame();
        EXPECT_EQ(engine_.input().GetAxis("Vertical"), c.axis);
        // Released so that the next case starts with no key held, which the check after the frame
        // confirms.
        for (SDL_Scancode code : c.held) {
            Push(KeyEvent(code, false));
        }
        NextFrame();
        EXPECT_EQ(engine_.input().GetAxis("Vertical"), 0.0f);
    }
}

TEST_F(SdlInputTest, EscapeAndThePhonesBackKeyAreBack) {
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        Push(KeyEvent(code, true));
        NextFrame();
        EXPECT_TRUE(engine_.input().GetBackPressed()) << SDL_GetScancodeName(code);
        Push(KeyEvent(code, false));
        NextFrame();
        EXPECT_FALSE(engine_.input().GetBackPressed());
    }
}

TEST_F(SdlInputTest, F3ReachesTheGameAsItsDeveloperKey) {
    Push(KeyEvent(SDL_SCANCODE_F3, true));
    NextFrame();
    // GetKeyDown is asked in the frame of the press and GetKey after the release, so both the
    // press and its end are covered.
    EXPECT_TRUE(engine_.input().GetKeyDown(engine::Key::F3));
    Push(KeyEvent(SDL_SCANCODE_F3, false));
    NextFrame();
    EXPECT_FALSE(engine_.input().GetKey(engine::Key::F3));
}

TEST_F(SdlInputTest, TheMouseIsThePointerInScreenCoordinates) {
    // Window point (300, 500) is drawable pixel (600, 1000): 398 into the play area, 200
    // above its bottom.
    Push(MouseButton(true, 300, 500));
    NextFrame();
    EXPECT_TRUE(engine_.input().GetPointerDown());
    EXPECT_EQ(engine_.input().pointerPosition(), Vec2(398.0f, 200.0f));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 310;
    move.motion.y = 490;
    Push(move);
    NextFrame();
    EXPECT_TRUE(engine_.input().GetPointer());
    // Window point (310, 490) is drawable pixel (620, 980): 620 - 202 = 418 across and 1200 - 980
    // = 220 up.
    EXPECT_EQ(engine_.input().pointerPosition(), Vec2(418.0f, 220.0f));

    Push(MouseButton(false, 310, 490));
    NextFrame();
    EXPECT_TRUE(engine_.input().GetPointerUp());
    EXPECT_FALSE(engine_.input().GetPointer());
}

TEST_F(SdlInputTest, TheFirstFingerIsThePointerAndItsMouseCopyIsDropped) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // Finger positions are fractions of the window, not points: 0.5 * 1080 = 540 and 0.25 * 1200 =
    // 300, which is 540 - 202 = 338 across and 1200 - 300 = 900 up in the play area.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Push(finger);
    // SDL's copy of the touch as a mouse press, somewhere else: ignored.
    SDL_Event copy = MouseButton(true, 10, 10);
    copy.button.which = SDL_TOUCH_MOUSEID;
    Push(copy);
    // A second finger does not take over.
    SDL_Event second = finger;
    second.tfinger.fingerId = 8;
    second.tfinger.x = 0.9f;
    Push(second);
    NextFrame();
    EXPECT_TRUE(engine_.input().GetPointerDown());
    // (540, 300) in drawable pixels.
    EXPECT_EQ(engine_.input().pointerPosition(), Vec2(338.0f, 900.0f));

    // Copied from the second finger, so this lift carries id 8 while the pointer follows finger 7.
    SDL_Event up = second;
    up.type = SDL_FINGERUP;
    Push(up);
    NextFrame();
    EXPECT_TRUE(engine_.input().GetPointer()) << "the second finger's lift is not the pointer's";
    up.tfinger.fingerId = 7;
    Push(up);
    NextFrame();
    EXPECT_TRUE(engine_.input().GetPointerUp());
}

TEST_F(SdlInputTest, TheGamepadStickAndDpadDriveTheAxis) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        float axis;
    };
    auto stick = [](int16_t value, uint8_t axis = SDL_CONTROLLER_AXIS_LEFTY) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.axis = axis;
        event.caxis.value = value;
        return event;
    };
    auto dpad = [](uint8_t button, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.button = button;
        return event;
    };
    // SDL's stick value grows downwards, so -32767 gives +1. A value of 1000 is about 3% of full
    // travel and has to read as exactly 0. A held d-pad button wins over the stick, and when it is
    // let go the stick's last value counts again without a new motion event.
    const std::vector<Case> cases = {
        {"stick pushed up", {stick(-32767)}, 1.0f},
        {"stick pushed down", {stick(32767)}, -1.0f},
        {"stick resting", {stick(1000)}, 0.0f},
        {"the other stick axis", {stick(-32767, SDL_CONTROLLER_AXIS_LEFTX)}, 0.0f},
        {"d-pad up", {dpad(SDL_CONTROLLER_BUTTON_DPAD_UP, true)}, 1.0f},
        {"d-pad down over a stick pushed up",
         {stick(-32767), dpad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)},
         -1.0f},
        {"d-pad let go: the stick again",
         {stick(-32767), dpad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true),
          dpad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false)},
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const SDL_Event& event : c.events) {
            Push(event);
        }
        NextFrame();
        EXPECT_EQ(engine_.input().GetAxis("Vertical"), c.axis);
        // Returns the pad to rest whatever the case pushed, so releases of buttons that were never
        // pressed are sent too and must do no harm.
        Push(stick(0));
        Push(dpad(SDL_CONTROLLER_BUTTON_DPAD_UP, false));
        Push(dpad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false));
        NextFrame();
        EXPECT_EQ(engine_.input().GetAxis("Vertical"), 0.0f);
    }
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfEverythingAndPausesTheGame) {
    auto& listener = engine_.CreateGameObject("Listener").AddComponent<PauseListener>();
    Push(KeyEvent(SDL_SCANCODE_UP, true));
    Push(MouseButton(true, 300, 500));
    NextFrame();
    ASSERT_EQ(engine_.input().GetAxis("Vertical"), 1.0f);
    ASSERT_TRUE(engine_.input().GetPointer());

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Sent twice within one frame, to show that a repeated loss is not reported again.
    Push(focus);
    Push(focus);
    NextFrame();
    // No key-up or button-up was pushed, so the release comes from the loss of focus alone.
    EXPECT_EQ(engine_.input().GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(engine_.input().GetPointer());
    EXPECT_EQ(listener.heard, std::vector<bool>{true}) << "once, however often it is lost";
    EXPECT_FALSE(input_->focused());

    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(focus);
    NextFrame();
    EXPECT_EQ(listener.heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(input_->focused());
}

TEST_F(SdlInputTest, AScriptPushesItsEventsOnItsFrame) {
    // Each line starts with the frame it belongs to, and a frame may have several lines, as frame
    // 3 does.
    engine::Result<InputScript> parsed = InputScript::Parse(
        "1 key w down\n"
        "2 pointer down 540 960\n"
        "3 screenshot a.png\n"
        "3 key w up\n",
        "script");
    ASSERT_TRUE(parsed) << parsed.Error();
    InputScript script = std::move(parsed).Value();
    Letterbox box = Letterbox::Fit(1080, 1200);
    // Feed puts the frame's events into SDL's queue and returns the screenshots due, so NextFrame
    // has to follow it for the input to arrive in the same frame.
    auto frame = [&](int64_t n) {
        std::vector<std::filesystem::path> shots = script.Feed(n, box, {2.0f, 2.0f}, 0);
        NextFrame();
        return shots;
    };
    EXPECT_TRUE(frame(0).empty());
    EXPECT_EQ(engine_.input().GetAxis("Vertical"), 0.0f);
    frame(1);
    EXPECT_EQ(engine_.input().GetAxis("Vertical"), 1.0f);
    frame(2);
    // The middle of the design area is the middle of the play area, in window points and
    // back through the letterbox: within a pixel of (337.5, 600).
    EXPECT_TRUE(engine_.input().GetPointerDown());
    // Mouse events carry whole window points, each two pixels wide, so the way back is not exact:
    // 202 + 337.5 = 539.5 pixels is 269.75 points, and point 270 returns as 540 - 202 = 338.
    EXPECT_NEAR(engine_.input().pointerPosition().x, 337.5f, 1.0f);
    EXPECT_NEAR(engine_.input().pointerPosition().y, 600.0f, 1.0f);
    EXPECT_EQ(frame(3), std::vector<std::filesystem::path>{"a.png"});
    EXPECT_EQ(engine_.input().GetAxis("Vertical"), 0.0f);
}

}  // namespace
