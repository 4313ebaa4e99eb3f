/*
 * Checks when coroutines resume within a frame and what ends them. StartCoroutine runs a task up
 * to its first wait at once; later parts run inside Step, at a point that depends on what was
 * awaited. Most tests have tasks and component callbacks write to one shared log, or count their
 * turns, and then compare the exact result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using engine::Component;
using engine::CoroutineHandle;
using engine::EndOfFrame;
using engine::Engine;
using engine::NextFrame;
using engine::Task;
using engine::WaitForSeconds;
using engine::WaitUntil;

// Writes what happens, with the frame number, so order within a frame is visible.
struct Probe : Component {
    // Must point to a log before anything is noted, which includes the first Step of an enabled
    // probe. MakeProbe sets it.
    std::vector<std::string>* log = nullptr;
    void Note(const std::string& what) {
        log->push_back(what + "@" + std::to_string(engine().time().frameCount()));
    }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
};

class CoroutinesTest : public ::testing::Test {
protected:
    Probe& MakeProbe(const char* name = "probe") {
        Probe& p = engine.CreateGameObject(name).AddComponent<Probe>();
        p.log = &log;
        return p;
    }
    // Declared before the engine and so destroyed after it, which keeps the log alive for as long
    // as the probes that point to it.
    std::vector<std::string> log;
    Engine engine;
};

Task WaitSeconds(Probe& p, float seconds) {
    p.Note("begin");
    co_await WaitForSeconds{seconds};
    p.Note("end");
}

TEST_F(CoroutinesTest, RunsToFirstWaitAtOnceAndWaitsGameSecondsExactly) {
    Probe& p = MakeProbe();
    p.StartCoroutine(WaitSeconds(p, 0.5f));
    EXPECT_EQ(log, (std::vector<std::string>{"begin@0"}));
    for (int i = 0; i < 30; ++i) {
        engine.Step();
    }
    // 30 frames of 1/60 s: resumed in frame 30, after Update and before LateUpdate.
    ASSERT_GE(log.size(), 3u);
    // Searching for the entry with its frame number fixes the frame, and the entries on either
    // side fix the place within it.
    auto it = std::find(log.begin(), log.end(), "end@30");
    ASSERT_NE(it, log.end());
    EXPECT_EQ(*(it - 1), "Update@30");
    EXPECT_EQ(*(it + 1), "LateUpdate@30");
}

TEST_F(CoroutinesTest, WaitForSecondsStandsStillAtTimeScaleZero) {
    Probe& p = MakeProbe();
    CoroutineHandle h = p.StartCoroutine(WaitSeconds(p, 0.1f));
    // The scale changes after the wait has begun, so a wait already under way has to follow it.
    // The 600 frames at scale zero add nothing, and the 6 frames after them make up the whole 0.1
    // s.
    engine.time().SetTimeScale(0.0f);
    for (int i = 0; i < 600; ++i) {
        engine.Step();
    }
    EXPECT_FALSE(h.Done());
    engine.time().SetTimeScale(1.0f);
    for (int i = 0; i < 6; ++i) {
        engine.Step();
    }
    EXPECT_TRUE(h.Done());
}

Task FrameWaits(Probe& p) {
    co_await NextFrame{};
    p.Note("next");
    co_await EndOfFrame{};
    p.Note("eof");
    co_await EndOfFrame{};
    p.Note("eof2");
}

TEST_F(CoroutinesTest, NextFrameResumesAfterEveryUpdateAndEndOfFrameAfterDrawing) {
    Probe& first = MakeProbe("first");
    Probe& second = MakeProbe("second");
    // One frame passes first and its entries are dropped, so the coroutine starts between frames 1
    // and 2 with both probes already updating.
    engine.Step();
    log.clear();
    first.StartCoroutine(FrameWaits(first));
    (void)second;
    engine.Step();
    engine.Step();
    // The first EndOfFrame is awaited in the middle of frame 2 and resumes in that same frame. The
    // second is awaited when frame 2 is already ending, so it has to wait for the end of frame 3.
    EXPECT_EQ(log, (std::vector<std::string>{"Update@2", "Update@2", "next@2", "LateUpdate@2",
                                             "LateUpdate@2", "eof@2", "Update@3", "Update@3",
                                             "LateUpdate@3", "LateUpdate@3", "eof2@3"}));
}

Task Child(Probe& p) {
    p.Note("child");
    co_await NextFrame{};
    co_await NextFrame{};
    p.Note("child-done");
}

Task Parent(Probe& p) {
    co_await Child(p);
    p.Note("parent-after-nested");
    // Here the child runs as a coroutine of its own and is awaited through its handle, whereas the
    // first child was awaited directly as a task.
    CoroutineHandle other = p.StartCoroutine(Child(p));
    co_await other;
    p.Note("parent-after-handle");
}

TEST_F(CoroutinesTest, AwaitingNestedTaskAndHandleContinuesInTheFrameTheChildEnds) {
    Probe& p = MakeProbe();
    // Disabling the component keeps Update and LateUpdate out of the log, yet its coroutines go on
    // running. Only deactivating the object stops them, as the next test shows.
    p.SetEnabled(false);
    p.StartCoroutine(Parent(p));
    for (int i = 0; i < 5; ++i) {
        engine.Step();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"child@0", "child-done@2", "parent-after-nested@2",
                                             "child@2", "child-done@4", "parent-after-handle@4"}));
}

// Counts one tick at the start and one for each frame it is resumed in, so the count tells in
// which frame it ended.
Task Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(CoroutinesTest, StopByHandleAndDeactivationAndDestroyEndCoroutines) {
    Probe& a = MakeProbe("a");
    Probe& b = MakeProbe("b");
    Probe& c = MakeProbe("c");
    int ta = 0, tb = 0, tc = 0;
    CoroutineHandle ha = a.StartCoroutine(Forever(ta));
    b.StartCoroutine(Forever(tb));
    c.StartCoroutine(Forever(tc));
    engine.Step();
    a.StopCoroutine(ha);
    b.gameObject().SetActive(false);
    engine.Destroy(c.gameObject());
    engine.Step();
    engine.Step();
    // Each count is 1 from the start and 1 from the first Step. Stopping and deactivating act at
    // once, so those two stay at 2; Destroy lets the coroutine run once more in the next Step,
    // which gives 3.
    EXPECT_EQ(ta, 2);
    EXPECT_EQ(tb, 2);
    EXPECT_EQ(tc, 3);
    EXPECT_EQ(engine.coroutines().RunningCount(), 0u);
    b.gameObject().SetActive(true);
    engine.Step();
    EXPECT_EQ(tb, 2) << "a stopped coroutine does not come back with its object";
}

TEST_F(CoroutinesTest, WaitUntilIsCheckedFromTheNextFrame) {
    Probe& p = MakeProbe();
    p.SetEnabled(false);
    bool flag = true;
    // The probe and the flag are parameters, not captures: a coroutine keeps its parameters in its
    // own frame, while captures live in the lambda object and would be lost with it.
    auto task = [](Probe& probe, bool& f) -> Task {
        co_await WaitUntil{[&f] { return f; }};
        probe.Note("until");
    };
    p.StartCoroutine(task(p, flag));
    // The flag is already true, yet nothing is noted at the start, because the condition is not
    // asked until a frame runs.
    EXPECT_TRUE(log.empty());
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"until@1"}));
}

Task WaitsOnACapturingPredicate(std::shared_ptr<int> counter) {
    // The predicate owns a share of the counter and lives in the coroutine's frame across the
    // waits. It turns true on the third time it is asked.
    WaitUntil counted{[counter] { return ++*counter >= 3; }};
    co_await counted;
}

TEST_F(CoroutinesTest, APredicateWithOwningCapturesIsDestroyedOnce) {
    Probe& p = MakeProbe();
    auto counter = std::make_shared<int>(0);
    CoroutineHandle h = p.StartCoroutine(WaitsOnACapturingPredicate(counter));
    for (int i = 0; i < 4; ++i) {
        engine.Step();
    }
    EXPECT_TRUE(h.Done());
    engine.Step();
    // The test's own pointer is the one owner left. A leaked copy would leave the count higher,
    // and a copy released twice would make it too low.
    EXPECT_EQ(counter.use_count(), 1) << "the coroutine released its copy exactly once";
}

// The handle comes by reference because it is assigned only when StartCoroutine returns. The first
// wait must come before its use, since the code ahead of that wait runs while the handle is still
// empty.
Task StopsItself(Probe& p, CoroutineHandle& self, int& after) {
    co_await NextFrame{};
    p.StopCoroutine(self);
    ++after;
    co_await NextFrame{};
    ++after;
}

TEST_F(CoroutinesTest, ACoroutineStoppingItselfEndsAtItsNextWait) {
    Probe& p = MakeProbe();
    CoroutineHandle self;
    int after = 0;
    self = p.StartCoroutine(StopsItself(p, self, after));
    for (int i = 0; i < 4; ++i) {
        engine.Step();
    }
    // Stopping does not cut off the running code: the increment right after it still happens, but
    // the one after the next wait does not.
    EXPECT_EQ(after, 1);
}

Task Throws() {
    // The wait makes the exception leave the coroutine during a Step and not inside
    // StartCoroutine.
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

TEST_F(CoroutinesTest, AnExceptionIsLoggedAndEndsOnlyThatCoroutine) {
    Probe& p = MakeProbe();
    int ticks = 0;
    p.StartCoroutine(Throws());
    p.StartCoroutine(Forever(ticks));
    engine.Step();
    engine.Step();
    EXPECT_EQ(engine.log().ErrorCount(), 1);
    // One tick at the start and one in each of the two frames: the other coroutine's exception in
    // the first frame cost it no turn.
    EXPECT_EQ(ticks, 3);
}

}  // namespace
