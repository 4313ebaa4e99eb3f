/*
 * Checks the input model, which collects events in a queue and applies them at the start of a
 * frame. The usual order is to queue events, call BeginFrame and then read axes, keys and pointer;
 * tests with an Engine let Step start the frame instead. Held state carries over from frame to
 * frame, while the down, up and back reports last for one. The last test covers recording and
 * replay, where device events are shut out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::Input;
using engine::Key;
using engine::Vec2;

// Runs a callback in Update, so a test can act in the middle of a frame.
struct OnUpdate : Component {
    // Must be set before the first Step, since calling an empty std::function throws.
    std::function<void()> run;
    void Update() override { run(); }
};

struct Snapshot {
    float axis = 0.0f;
    bool pointer = false;
    bool pointerDown = false;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Read(const Input& input) {
    return {input.GetAxis("Vertical"), input.GetPointer(), input.GetPointerDown()};
}

TEST(Input, EventsQueuedDuringAFrameCountFromTheNextFrame) {
    Engine engine;
    std::vector<Snapshot> early;
    std::vector<Snapshot> late;
    // The three objects update in creation order, so one reader runs before the source queues its
    // events and one after. Both must see the same input; if events applied at once, the later
    // reader would already see them in frame one.
    auto& reader = engine.CreateGameObject("reader").AddComponent<OnUpdate>();
    auto& source = engine.CreateGameObject("source").AddComponent<OnUpdate>();
    auto& afterSource = engine.CreateGameObject("after").AddComponent<OnUpdate>();
    int frame = 0;
    reader.run = [&] { early.push_back(Read(engine.input())); };
    source.run = [&] {
        if (++frame == 1) {
            engine.input().QueueKey(Key::UpArrow, true);
            engine.input().QueuePointerDown({10.0f, 10.0f});
        }
    };
    afterSource.run = [&] { late.push_back(Read(engine.input())); };

    engine.Step();
    engine.Step();
    engine.Step();
    // Queued in frame one, seen in frame two. The key and pointer stay held in frame three, but
    // the pointer-down edge is gone.
    const std::vector<Snapshot> expected{
        {0.0f, false, false}, {1.0f, true, true}, {1.0f, true, false}};
    EXPECT_EQ(early, expected);
    EXPECT_EQ(late, expected);
}

TEST(Input, VerticalAxisFromKeysAndStick) {
    struct Case {
        std::initializer_list<Key> keys;
        float stick;
        float axis;
    };
    // Opposite keys cancel, and two keys for one direction still give 1. Small stick values read
    // as 0, and 0.6 giving 0.5 fits (0.6 - 0.2) / (1 - 0.2), so full tilt still reaches 1. Values
    // beyond 1 are clamped. A pressed key overrides the stick: up with -0.6 gives 1, not a sum.
    const Case cases[] = {
        {{}, 0.0f, 0.0f},
        {{Key::UpArrow}, 0.0f, 1.0f},
        {{Key::W}, 0.0f, 1.0f},
        {{Key::DownArrow}, 0.0f, -1.0f},
        {{Key::S}, 0.0f, -1.0f},
        {{Key::UpArrow, Key::DownArrow}, 0.0f, 0.0f},
        {{Key::W, Key::UpArrow}, 0.0f, 1.0f},
        {{}, 0.15f, 0.0f},  // a resting stick's drift
        {{}, -0.19f, 0.0f},
        {{}, 0.6f, 0.5f},
        {{}, -1.0f, -1.0f},
        {{}, 3.0f, 1.0f},
        {{Key::UpArrow}, -0.6f, 1.0f},
        {{Key::S}, -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stick);
        // A new model for each case, so keys held in one row cannot leak into the next.
        Input input;
        for (Key k : c.keys) {
            input.QueueKey(k, true);
        }
        input.QueueStick(c.stick);
        input.BeginFrame();
        EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), c.axis);
        EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
        // Releasing everything brings the axis back to exactly 0 in the same frame.
        for (Key k : c.keys) {
            input.QueueKey(k, false);
        }
        // The stick keeps its last value until another arrives, so it needs its own return to 0.
        input.QueueStick(0.0f);
        input.BeginFrame();
        EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    }
}

TEST(Input, PointerAndBackReportWhatChangedThisFrame) {
    Input input;
    input.QueuePointerDown({100.0f, 200.0f});
    input.QueueKey(Key::Escape, true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointer());
    EXPECT_FALSE(input.GetPointerUp());
    EXPECT_TRUE(input.GetBackPressed());

    input.QueuePointerMove({120.0f, 210.0f});
    input.QueueKey(Key::Escape, true);  // a key repeat is not a new press
    input.BeginFrame();
    EXPECT_FALSE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointer());
    EXPECT_EQ(input.pointerPosition(), (Vec2{120.0f, 210.0f}));
    EXPECT_FALSE(input.GetBackPressed());

    input.QueuePointerUp({130.0f, 215.0f});
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointer());
    EXPECT_EQ(input.pointerPosition(), (Vec2{130.0f, 215.0f}));

    // A tap within one frame shows both edges and leaves the pointer up.
    input.QueuePointerDown({1.0f, 1.0f});
    input.QueuePointerUp({1.0f, 1.0f});
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointer());

    // Losing focus lets go of everything.
    input.QueueKey(Key::UpArrow, true);
    input.QueueStick(1.0f);
    input.QueuePointerDown({5.0f, 5.0f});
    input.BeginFrame();
    input.QueueReleaseAll();
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey(Key::UpArrow));
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(input.GetPointer());
    // Letting go of everything also reports the pointer as released, as a normal lift would.
    EXPECT_TRUE(input.GetPointerUp());
    // Escape has been down since the start of this test with no release of its own, so the
    // release-all event must have cleared it.
    EXPECT_FALSE(input.GetKey(Key::Escape));
}

// A recording reads a frame's input as the frame starts, before it is applied; a replay
// feeds it back while nothing else reaches the input model.
TEST(Input, TheQueuedEventsAreSeenAsTheFrameStartsAndOnlyRecordedOnesCountWhileReplaying) {
    Engine engine;
    std::vector<Input::Event> seen;
    // The returned subscription is kept in a local so the handler stays connected to the end. Each
    // frame overwrites the list, so an empty one later means that frame began with nothing queued.
    auto record = engine.OnFrameInput().Subscribe([&](double frameTime) {
        // 0.25 has an exact binary form, so comparing with equality is sound.
        EXPECT_EQ(frameTime, 0.25);
        seen = engine.input().queued();
    });
    engine.input().QueueKey(Key::UpArrow, true);
    engine.input().QueuePointerDown(Vec2{10.0f, 20.0f});
    engine.Step(0.25);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, Input::EventKind::Key);
    EXPECT_EQ(seen[1].position, (Vec2{10.0f, 20.0f}));
    EXPECT_TRUE(engine.input().AnythingHeld());
    EXPECT_TRUE(engine.input().queued().empty()) << "applied, so no longer waiting";

    engine.input().SetReplaying(true);
    engine.input().QueueKey(Key::UpArrow, false);
    engine.input().QueueReleaseAll();
    engine.Step(0.25);
    EXPECT_TRUE(seen.empty()) << "a device's events do not reach a replay";
    // The key was pressed before the replay began, and both device releases were dropped, so it
    // still counts as held.
    EXPECT_EQ(engine.input().GetAxis("Vertical"), 1.0f);

    Input::Event lift;
    lift.kind = Input::EventKind::ReleaseAll;
    // This entry point gets through during a replay, so the same kind of event that was dropped
    // above now releases the key and the pointer.
    engine.input().QueueRecorded(lift);
    engine.Step(0.25);
    EXPECT_EQ(seen, std::vector<Input::Event>{lift});
    EXPECT_FALSE(engine.input().AnythingHeld());
}

}  // namespace
