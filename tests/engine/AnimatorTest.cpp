/*
 * Runs small JSON controllers through a real engine and checks what the animator does with them:
 * which state it enters, which events and state ends it reports, what its tracks write to their
 * targets and what it warns about. Most tests share one controller and a fixture that records
 * events and state ends while the test sets parameters and steps frames. Frames last a quarter of
 * a second, so a state of one second takes four of them and the expected times are exact in
 * floats. The last tests cover very long frames and the error messages for bad definitions.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::Component;
using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using engine::Subscription;
using engine::Vec3;

// A screen-like controller: a looping idle with two events, states reached by every kind
// of condition, an intro that leaves at its end, and an "Out" that any state enters on a
// trigger and that scales the panel away and hides its close button.
const char* const screenController = R"({
  "parameters": [
    {"name": "Out", "type": "trigger"},
    {"name": "Running", "type": "bool"},
    {"name": "Count", "type": "int", "default": 0},
    {"name": "Speed", "type": "float", "default": 0.5}
  ],
  "layers": [{
    "name": "Base Layer",
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "length": 1, "loop": true,
       "events": [{"time": 0.5, "name": "IdleHalf"}, {"time": 0, "name": "IdleStart"}],
       "transitions": [
         {"to": "Run", "conditions": [{"parameter": "Running", "mode": "true"}]},
         {"to": "Seven", "conditions": [{"parameter": "Count", "mode": "equals", "value": 7}]},
         {"to": "Many", "conditions": [{"parameter": "Count", "mode": "greater", "value": 2}]},
         {"to": "Backwards", "conditions": [{"parameter": "Speed", "mode": "less", "value": 0}]},
         {"to": "Fast", "conditions": [{"parameter": "Speed", "mode": "greater", "value": 1.5}]}
       ]},
      {"name": "Run", "length": 1, "loop": true,
       "transitions": [{"to": "Idle", "conditions": [{"parameter": "Running", "mode": "false"}]}]},
      {"name": "Many", "length": 1,
       "transitions": [{"to": "Changed",
                        "conditions": [{"parameter": "Count", "mode": "notEqual", "value": 3}]}]},
      {"name": "Seven", "length": 1},
      {"name": "Changed", "length": 1},
      {"name": "Backwards", "length": 1},
      {"name": "Fast", "length": 1},
      {"name": "Intro", "length": 1, "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Out", "length": 0.5,
       "events": [{"time": 1, "name": "Closed"}],
       "tracks": [
         {"target": "Panel", "property": "localScale", "keys": [[0, 1, 1, 1], [1, 0, 0, 0]]},
         {"target": "Panel/Close", "property": "active", "keys": [[0, 1], [0.5, 0]]}
       ]}
    ],
    "anyStateTransitions": [{"to": "Out", "conditions": [{"parameter": "Out"}]}]
  }]
})";

// EXPECT is used because ASSERT needs a function that returns nothing. The result is moved out, so
// the caller owns the controller and must keep it for as long as an animator uses it.
AnimatorController Load(const char* text) {
    auto loaded = AnimatorController::FromJson("UI/Screen", text, "UI/Screen.json");
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    return std::move(loaded).Value();
}

// A screen with a panel and a close button, named to match the target paths "Panel" and
// "Panel/Close" in the controller. The two handlers collect events and state ends in the order
// they are raised, which is what the tests compare.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest()
        : engine(EngineConfig{1, 0.25f}),
          controller(Load(screenController)),
          screen(engine.CreateGameObject("Screen")),
          panel(engine.CreateGameObject("Panel", &screen)),
          closeButton(engine.CreateGameObject("Close", &panel)),
          animator(screen.AddComponent<Animator>(controller)) {
        // The name arrives as a view, so it is copied into a string that can still be read after
        // the handler returns.
        events = animator.OnAnimationEvent().Subscribe(
            [this](std::string_view name) { fired.emplace_back(name); });
        // State ends are kept by full path, layer name included, such as "Base Layer.Out".
        ends = animator.OnStateEnd().Subscribe(
            [this](const Animator::StateInfo& state) { ended.push_back(state.fullPath); });
    }

    std::string State() const { return animator.GetCurrentState().name; }
    float Time() const { return animator.GetCurrentState().normalizedTime; }

    Engine engine;
    AnimatorController controller;
    GameObject& screen;
    GameObject& panel;
    GameObject& closeButton;
    Animator& animator;
    std::vector<std::string> fired;
    std::vector<std::string> ended;
    // Declared last, so the subscriptions are destroyed first, while the lists their handlers
    // write to still exist.
    Subscription events;
    Subscription ends;
};

// The bounds are strict: a Count of 2 is not greater than 2 and a Speed of 1.5 is not greater than
// 1.5, so both stay in Idle. A Count of 7 meets both "equals 7" and "greater than 2", and the
// transition listed first wins.
TEST_F(AnimatorTest, EachConditionKindLeadsToItsState) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    const Case cases[] = {
        {"bool true", [](Animator& a) { a.SetBool("Running", true); }, "Run"},
        {"int equals, listed before greater", [](Animator& a) { a.SetInteger("Count", 7); },
         "Seven"},
        {"int greater", [](Animator& a) { a.SetInteger("Count", 3); }, "Many"},
        {"int at the bound", [](Animator& a) { a.SetInteger("Count", 2); }, "Idle"},
        {"float less", [](Animator& a) { a.SetFloat("Speed", -1.0f); }, "Backwards"},
        {"float at the bound", [](Animator& a) { a.SetFloat("Speed", 1.5f); }, "Idle"},
        {"float greater", [](Animator& a) { a.SetFloat("Speed", 2.0f); }, "Fast"},
    };
    for (const Case& c : cases) {
        // Setting the controller again puts the layer back in Idle and the parameters back to
        // their defaults. Without it, Running would still be true in the second case.
        animator.SetController(&controller);
        c.set(animator);
        engine.Step();
        EXPECT_EQ(State(), c.expected) << c.what;
    }
}

// A layer that found no transition to take stops testing them until something they depend
// on changes; each change here comes after frames in which nothing could be taken.
TEST_F(AnimatorTest, TransitionsAreTestedAgainWhenTheirAnswerCanChange) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> change;
        // Most changes take effect in the next frame. Intro needs five: four quarter-second frames
        // to reach its end, and a fifth to leave it.
        int frames;
        const char* expected;
    };
    const Case cases[] = {
        {"a bool", [](Animator& a) { a.SetBool("Running", true); }, 1, "Run"},
        {"an int", [](Animator& a) { a.SetInteger("Count", 7); }, 1, "Seven"},
        {"a float", [](Animator& a) { a.SetFloat("Speed", 2.0f); }, 1, "Fast"},
        {"a trigger", [](Animator& a) { a.SetTrigger("Out"); }, 1, "Out"},
        {"a state entered whose transition holds at once",
         [](Animator& a) {
             // Running is already false by default, so it is the entry into Run that has to start
             // the testing again; Run's way back to Idle holds from the first moment.
             a.SetBool("Running", false);
             a.Play("Run");
         },
         1, "Idle"},
        {"a state entered that waits for its exit time", [](Animator& a) { a.Play("Intro"); }, 5,
         "Idle"},
        {"an int changed back and forth",
         [](Animator& a) {
             // The value goes through 0 and ends at 3, so the last one written counts: 3 is
             // greater than 2 and leads to Many, which stays because its exit needs a value other
             // than 3.
             a.SetInteger("Count", 3);
             a.SetInteger("Count", 0);
             a.SetInteger("Count", 3);
         },
         1, "Many"},
    };
    for (const Case& c : cases) {
        animator.SetController(&controller);
        // Three idle frames let the layer find nothing to take, so that each change has to wake it
        // up again.
        for (int i = 0; i < 3; ++i) {
            engine.Step();
        }
        ASSERT_EQ(State(), "Idle") << c.what;
        c.change(animator);
        for (int i = 0; i < c.frames; ++i) {
            engine.Step();
        }
        EXPECT_EQ(State(), c.expected) << c.what;
    }
}

TEST_F(AnimatorTest, BoolFalseAndIntNotEqualLeaveAState) {
    animator.SetBool("Running", true);
    engine.Step();
    ASSERT_EQ(State(), "Run");
    animator.SetBool("Running", false);
    engine.Step();
    EXPECT_EQ(State(), "Idle");

    // 3 is above 2 and not 7, so Idle goes to Many. Many leaves on "not equal to 3", which is why
    // the next frame stays there and a change to 4 moves on to Changed.
    animator.SetInteger("Count", 3);
    engine.Step();
    ASSERT_EQ(State(), "Many");
    engine.Step();
    EXPECT_EQ(State(), "Many") << "Count is still 3";
    animator.SetInteger("Count", 4);
    engine.Step();
    EXPECT_EQ(State(), "Changed");
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatTestsIt) {
    animator.SetTrigger("Out");
    engine.Step();
    ASSERT_EQ(State(), "Out");
    // Playing Idle by hand gives the transition from any state a second chance. If the trigger
    // were still set, the next step would go back to Out.
    animator.Play("Idle");
    engine.Step();
    engine.Step();
    EXPECT_EQ(State(), "Idle") << "the trigger fired once only";
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionCanUseItOrItIsReset) {
    // The transition from any state does not lead from Out into Out, so the trigger finds no use
    // in the first step and stays set. Once Idle is playing, the next step uses it.
    animator.Play("Out");
    animator.SetTrigger("Out");  // no transition from "Out" into itself
    engine.Step();
    animator.Play("Idle");
    engine.Step();
    EXPECT_EQ(State(), "Out") << "the trigger was kept until a transition could use it";

    animator.Play("Idle");
    animator.SetTrigger("Out");
    // The trigger was used up just above, so it is set anew and then taken back before a frame can
    // test it.
    animator.ResetTrigger("Out");
    engine.Step();
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeTransitionLeavesAfterTheStateEnds) {
    animator.Play("Intro");
    // Four frames of 0.25 bring the one-second Intro exactly to its end. The end is reported in
    // that frame, but the exit is taken in the next one.
    for (int i = 0; i < 4; ++i) {
        engine.Step();
    }
    EXPECT_EQ(State(), "Intro");
    EXPECT_FLOAT_EQ(Time(), 1.0f);
    EXPECT_EQ(ended, (std::vector<std::string>{"Base Layer.Intro"}));
    engine.Step();
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(Time(), 0.25f) << "the new state advances in the frame it is entered";
}

// Starting at 0.75 skips the event at 0.5, and the next quarter second ends at 1.0, where the loop
// begins again and fires the event at time 0. Events that lie before the starting point are not
// made up for.
TEST_F(AnimatorTest, PlayJumpsToTheStateAtTheGivenNormalisedTime) {
    animator.Play("Idle", 0, 0.75f);
    Animator::StateInfo state = animator.GetCurrentState(0);
    EXPECT_EQ(state.fullPath, "Base Layer.Idle");
    EXPECT_FLOAT_EQ(state.normalizedTime, 0.75f);
    EXPECT_FLOAT_EQ(state.length, 1.0f);
    EXPECT_TRUE(state.loop);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_TRUE(animator.IsInState("Base Layer.Idle"));
    EXPECT_FALSE(animator.IsInState("Run"));

    engine.Step();
    EXPECT_EQ(fired, (std::vector<std::string>{"IdleStart"}))
        << "the skipped half did not fire; the next pass began";

    // Halfway through Out the panel's scale is halfway from 1 to 0. No step follows, so Play
    // itself must apply the tracks.
    animator.Play("Out", 0, 0.5f);
    EXPECT_EQ(panel.transform().localScale(), Vec3(0.5f, 0.5f, 0.5f)) << "applied at once";
}

// The frames end at 0.25, 0.5, 0.75, 1.0 and so on. The event at 0 fires in frame 1 and again when
// frame 4 reaches the wrap, but not a second time in frame 5. An event therefore belongs to the
// frame that reaches it, and the very start counts for the first frame.
TEST_F(AnimatorTest, EventsFireOncePerPassIncludingOnLoopWrap) {
    std::vector<std::string> perFrame;
    for (int frame = 1; frame <= 8; ++frame) {
        fired.clear();
        engine.Step();
        for (const std::string& name : fired) {
            perFrame.push_back(std::to_string(frame) + ":" + name);
        }
    }
    EXPECT_EQ(perFrame, (std::vector<std::string>{"1:IdleStart", "2:IdleHalf", "4:IdleStart",
                                                  "6:IdleHalf", "8:IdleStart"}));

    animator.Play("Idle");
    fired.clear();
    // From 0 to 2.5 the loop passes 0, 0.5, 1, 1.5, 2 and 2.5, which gives six events. They come
    // in time order although the controller lists IdleHalf before IdleStart.
    engine.Step(2.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"IdleStart", "IdleHalf", "IdleStart", "IdleHalf",
                                               "IdleStart", "IdleHalf"}))
        << "a long frame fires every pass it covers, in order";
}

TEST_F(AnimatorTest, HandlerThatChangesStateStopsTheOldStatesEvents) {
    // This handler is added to the fixture's recording one. It changes state at the first of the
    // six events that the long frame covers, and the other five must then be dropped.
    Subscription jump = animator.OnAnimationEvent().Subscribe([this](std::string_view name) {
        if (name == "IdleStart") {
            animator.Play("Run");
        }
    });
    engine.Step(2.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"IdleStart"}));
    // Running is false, so Run would go back to Idle in a following frame. The check is made
    // within the same frame and shows that the new state is kept for the rest of it.
    EXPECT_EQ(State(), "Run");
}

// What every screen does: its close runs at the end of its "Out" state.
class Popup : public Component {
public:
    // The animator is looked up on the same object and used without a check, so it has to be added
    // before the first frame. That frame runs Start, so the handler is in place before the test
    // sets the trigger.
    void Start() override {
        closeOnOut_ = GetComponent<Animator>()->OnStateEnd().Subscribe(
            [this](const Animator::StateInfo& state) {
                // IsName accepts the short name, although the full path is "Base Layer.Out".
                if (state.IsName("Out")) {
                    ++closes;
                    // Destroying the object from inside its own animator's handler must work,
                    // since the animator is still in the middle of its frame at that point.
                    engine().Destroy(gameObject());
                }
            });
    }
    int closes = 0;

private:
    // Kept as a member so that the subscription lasts as long as the component and not just until
    // Start returns.
    Subscription closeOnOut_;
};

TEST_F(AnimatorTest, OutStateEndClosesTheScreenOnce) {
    Popup& popup = screen.AddComponent<Popup>();
    // Runs Start, so that the popup is listening before the trigger is set.
    engine.Step();
    animator.SetTrigger("Out");
    // Out lasts 0.5 seconds, so one quarter-second frame reaches half of it: the scale is 0.5, and
    // the close button's key at 0.5 has just switched it off.
    engine.Step();
    EXPECT_EQ(State(), "Out");
    EXPECT_EQ(panel.transform().localScale(), Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_FALSE(closeButton.activeSelf()) << "the active track stepped at 0.5";
    EXPECT_EQ(popup.closes, 0);
    EXPECT_TRUE(ended.empty());

    // The second frame reaches the end, fires the event at time 1, reports the state end and
    // destroys the screen. From here on the test reads its own lists and the engine, not the
    // popup.
    engine.Step();
    EXPECT_EQ(fired.back(), "Closed");
    EXPECT_EQ(ended, (std::vector<std::string>{"Base Layer.Out"}));
    EXPECT_EQ(engine.FindObject("Screen"), nullptr) << "closed and destroyed";
}

TEST_F(AnimatorTest, GameTimeScaleStopsItUnlessUnscaled) {
    engine.time().SetTimeScale(0.0f);
    engine.Step();
    EXPECT_FLOAT_EQ(Time(), 0.0f);
    // The game's time scale is still 0, so the 0.25 that follows can come only from unscaled time.
    animator.SetUpdateUnscaled(true);
    engine.Step();
    EXPECT_FLOAT_EQ(Time(), 0.25f);
}

TEST_F(AnimatorTest, EnablingAgainStartsOverFromTheDefaults) {
    animator.SetBool("Running", true);
    engine.Step();
    ASSERT_EQ(State(), "Run");
    // No step follows, so the return to Idle and to the default parameters must happen as soon as
    // the object is active again.
    screen.SetActive(false);
    screen.SetActive(true);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(animator.GetBool("Running"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.5f);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnAndChangeNothing) {
    std::vector<std::string> warnings;
    Subscription log = engine.log().OnMessage().Subscribe(
        [&](engine::LogLevel, std::string_view message) { warnings.emplace_back(message); });
    // Three separate mistakes: a name that does not exist, an int written to a bool and an unknown
    // state. Each must give exactly one warning, in this order, because the checks below go by
    // position.
    animator.SetBool("Runing", true);
    animator.SetInteger("Running", 1);
    animator.Play("Nowhere");
    engine.Step();
    EXPECT_EQ(State(), "Idle");
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("no parameter \"Runing\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("is of type bool, not int"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("no state \"Nowhere\""), std::string::npos) << warnings[2];
}

TEST(AnimatorTracksTest, TracksInterpolateBetweenKeysOnTheirTargets) {
    // A track without a target works on the animator's own object, and the others use paths from
    // it. "Gone" has no object in the hierarchy below, which is what brings about the warning.
    AnimatorController fade = Load(R"({"layers": [{"name": "Base Layer", "states": [
        {"name": "Fade", "length": 1, "tracks": [
          {"property": "localPosition", "keys": [[0, 0, 0, 0], [1, 2, 4, 0]]},
          {"target": "Sprite", "property": "alpha", "keys": [[0, 1], [1, 0]]},
          {"target": "Panel", "property": "alpha", "keys": [[0, 0], [1, 1]]},
          {"target": "Panel/Icon", "property": "localRotation",
           "keys": [[0, 0, 0, 0], [0.5, 0, 0, 90], [1, 0, 0, 90]]},
          {"target": "Gone", "property": "active", "keys": [[0, 1]]}
        ]}]}]})");
    Engine engine(EngineConfig{1, 0.25f});
    std::vector<std::string> warnings;
    Subscription log = engine.log().OnMessage().Subscribe(
        [&](engine::LogLevel, std::string_view message) { warnings.emplace_back(message); });
    GameObject& root = engine.CreateGameObject("Root");
    auto& sprite = engine.CreateGameObject("Sprite", &root).AddComponent<engine::SpriteRenderer>();
    GameObject& panel = engine.CreateGameObject("Panel", &root);
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    auto& icon = engine.CreateGameObject("Icon", &panel).AddComponent<engine::Image>();
    root.AddComponent<Animator>(fade);

    // At 0.25 the position is a quarter of (2, 4, 0) and the sprite has gone from 1 to 0.75. The
    // icon turns 90 degrees in the first half of the state, so it is halfway there at 45.
    engine.Step();
    EXPECT_EQ(root.transform().localPosition(), Vec3(0.5f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(sprite.color().a, 0.75f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.25f) << "a canvas group fades its whole panel";
    EXPECT_FLOAT_EQ(icon.transform().localEulerAngles().z, 45.0f);
    // Alpha on the panel goes to its canvas group and leaves the colours of the children as they
    // were.
    EXPECT_FLOAT_EQ(icon.color().a, 1.0f);
    engine.Step();
    // This is time 0.75, between two keys that both hold 90 degrees, so the rotation must not
    // move.
    engine.Step();
    EXPECT_FLOAT_EQ(icon.transform().localEulerAngles().z, 90.0f) << "held after its last change";
    engine.Step();
    // The fifth frame would be at 1.25. The state does not loop, so it keeps the values of its
    // last keys.
    engine.Step();
    EXPECT_EQ(root.transform().localPosition(), Vec3(2.0f, 4.0f, 0.0f)) << "held at the end";
    EXPECT_FLOAT_EQ(sprite.color().a, 0.0f);

    // Playing the state again looks at the same tracks once more, and the count below must still
    // be 1.
    root.GetComponent<Animator>()->Play("Fade");
    ASSERT_EQ(warnings.size(), 1u) << "a missing target is reported once";
    EXPECT_EQ(warnings[0],
              "Animator on \"Root\": state \"Fade\" of \"UI/Screen\" animates \"Gone\", which "
              "is not there");
}

// A frame much longer than the loop must not fire an event for every pass it covers, or the
// largest cases would never end. The number of passes is limited, while the position still has to
// match the frame time's fraction.
TEST(AnimatorLongFrameTest, HugeFrameOnALoopCostsOneFrameAndLandsOnItsPhase) {
    AnimatorController spin = Load(R"({"layers": [{"name": "Base Layer", "states": [
        {"name": "Spin", "length": 1, "loop": true,
         "tracks": [{"property": "localPosition", "keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}],
         "events": [{"time": 0.5, "name": "Half"}]}]}]})");
    struct Case {
        float frameTime;
        // Where in its pass the loop lands: the frame time's fraction.
        float phase;
    };
    // 4096.25 is exact in a float and leaves 0.25. Floats as large as 1e16 are whole numbers, so
    // their fraction is 0, and infinity, which has no fraction, is expected to land on 0 as well.
    const Case cases[] = {
        {4096.25f, 0.25f},
        {1e16f, 0.0f},
        {std::numeric_limits<float>::max(), 0.0f},
        {std::numeric_limits<float>::infinity(), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameTime);
        Engine engine(EngineConfig{1, 0.25f});
        GameObject& wheel = engine.CreateGameObject("Wheel");
        Animator& animator = wheel.AddComponent<Animator>(spin);
        int halves = 0;
        Subscription counted =
            animator.OnAnimationEvent().Subscribe([&halves](std::string_view) { ++halves; });

        engine.Step(c.frameTime);
        EXPECT_GE(halves, 1);
        EXPECT_LE(halves, Animator::maxPassesFiredPerFrame);
        EXPECT_FLOAT_EQ(wheel.transform().localPosition().x, c.phase);

        // The phase stays precise: ordinary frames go on from where the long one landed.
        halves = 0;
        engine.Step();
        engine.Step();
        // Two frames add 0.5 to the phase. From 0.25 they pass the event at 0.5, and from 0 they
        // end exactly on it, so both ways it fires once.
        EXPECT_FLOAT_EQ(wheel.transform().localPosition().x, c.phase + 0.5f);
        EXPECT_EQ(halves, 1);
    }
}

TEST(AnimatorControllerTest, BadDefinitionsNameTheMemberAtFault) {
    struct Case {
        const char* text;
        // Matched as a part of the message, so most cases give just the end of the path and the
        // reason.
        const char* expected;
    };
    // A definition can hold more than one mistake, and the case then also fixes which is named.
    // With "lenght" in place of "length" the missing member is reported, and the unknown one when
    // both are there. In the case with the type "number" the layers are empty too, yet the
    // parameter is named.
    const Case cases[] = {
        {R"({"layers": [)", "UI/Bad.json: malformed JSON"},
        {R"({"layers": []})", "UI/Bad.json: layers: at least one layer is needed"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "lenght": 1}]}]})",
         "layers[0].states[0].length: missing"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1, "loop": true,
             "lenght": 2}]}]})",
         "layers[0].states[0].lenght: unknown member"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 0}]}]})",
         "layers[0].states[0].length: must be more than 0 seconds"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1},
             {"name": "A", "length": 1}]}]})",
         "layers[0].states[1].name: a second state named \"A\""},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1,
             "transitions": [{"to": "B", "exitTime": 1}]}]}]})",
         "layers[0].states[0].transitions[0].to: no state named \"B\" in this layer"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1,
             "transitions": [{"to": "A"}]}]}]})",
         "transitions[0]: a transition needs conditions or an exit time"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1,
             "transitions": [{"to": "A", "exitTime": 1, "duration": 0.25}]}]}]})",
         "transitions[0].duration: only instant transitions (duration 0) are supported"},
        {R"({"parameters": [{"name": "S", "type": "float"}],
             "layers": [{"name": "L", "states": [{"name": "A", "length": 1,
             "transitions": [{"to": "A", "conditions": [{"parameter": "S", "mode": "equals",
             "value": 1}]}]}]}]})",
         "conditions[0].mode: \"equals\" does not apply to the float parameter \"S\""},
        {R"({"parameters": [{"name": "T", "type": "trigger"}],
             "layers": [{"name": "L", "states": [{"name": "A", "length": 1},
             {"name": "B", "length": 1}], "anyStateTransitions": [{"to": "B",
             "conditions": [{"parameter": "U"}]}]}]})",
         "anyStateTransitions[0].conditions[0].parameter: no parameter named \"U\""},
        {R"({"parameters": [{"name": "N", "type": "int"}],
             "layers": [{"name": "L", "states": [{"name": "A", "length": 1,
             "transitions": [{"to": "A", "conditions": [{"parameter": "N", "mode": "greater",
             "value": 1.5}]}]}]}]})",
         "conditions[0].value: expected a whole number"},
        {R"({"parameters": [{"name": "N", "type": "number"}], "layers": []})",
         "parameters[0].type: unknown type \"number\""},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1,
             "tracks": [{"property": "alpha", "keys": [[0.5, 1], [0.25, 0]]}]}]}]})",
         "tracks[0].keys[1]: keys must be in time order"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1,
             "tracks": [{"property": "localPosition", "keys": [[0, 1]]}]}]}]})",
         "tracks[0].keys[0]: expected [time, x, y, z], found 2 numbers"},
        {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1,
             "events": [{"time": 1.5, "name": "Late"}]}]}]})",
         "events[0].time: an event's time is a normalised time from 0 to 1"},
    };
    for (const Case& c : cases) {
        auto loaded = AnimatorController::FromJson("UI/Bad", c.text, "UI/Bad.json");
        // This must hold before the message is read, as a definition that loads has no error to
        // show.
        ASSERT_FALSE(loaded.Ok()) << c.expected;
        EXPECT_NE(loaded.Error().find(c.expected), std::string::npos)
            << "got: " << loaded.Error() << "\nwanted: " << c.expected;
    }
}

}  // namespace
