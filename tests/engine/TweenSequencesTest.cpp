/*
 * Plays sequences of tweens on a real engine, stepped by hand, and compares values and logged
 * events with times worked out beforehand. A step is 1/60 s, so a part of 0.5 s ends on frame 30.
 * The parts write into local variables of the test, and their callbacks add a name and frame
 * number to a shared log, which thereby shows order as well as timing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tweens/TweenTargets.h"

namespace {

using engine::Ease;
using engine::Engine;
using engine::GameObject;
using engine::LoopType;
using engine::SequenceHandle;
using engine::TweenHandle;
using engine::Vec3;

// Named values the parts of a sequence play on; every event is logged with its frame.
class TweenSequencesTest : public ::testing::Test {
protected:
    // The tween holds value by reference, so the variable must live as long as the tween can play.
    // Linear easing keeps the value proportional to time, which lets the tests calculate it.
    // Without a name, nothing is logged when the part ends.
    TweenHandle Part(float& value, float end, float duration, const std::string& name = "") {
        TweenHandle h =
            engine.tweens()
                .To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
                .SetEase(Ease::Linear);
        if (!name.empty()) {
            h.OnComplete([this, name] { Note(name); });
        }
        return h;
    }
    std::function<void()> Noting(const std::string& what) {
        return [this, what] { Note(what); };
    }
    void Note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(engine.time().frameCount()));
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step();
        }
    }

    std::vector<std::string> log;
    Engine engine;
};

TEST_F(TweenSequencesTest, PartsAndCallbacksLandOnTheirFrames) {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    SequenceHandle s = engine.tweens().CreateSequence();
    // Append goes to the current end of the timeline, Join to the start of the part last appended,
    // Insert to an absolute time. The inserted c ends at 0.3, before the current end, so d still
    // starts at 0.75.
    s.Append(Part(a, 1.0f, 0.5f, "a"))           // 0 .. 0.5
        .Join(Part(b, 1.0f, 0.25f, "b"))         // 0 .. 0.25
        .AppendInterval(0.25f)                   // to 0.75
        .AppendCallback(Noting("callback"))      // 0.75
        .Insert(0.1f, Part(c, 1.0f, 0.2f, "c"))  // 0.1 .. 0.3
        .Append(Part(d, 1.0f, 0.5f, "d"))        // 0.75 .. 1.25
        .InsertCallback(1.0f, Noting("inserted"));
    s.OnComplete(Noting("sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    // One frame short of 0.75 s, where d starts, so d must be untouched.
    Steps(44);
    EXPECT_EQ(d, 0.0f);
    Steps(40);
    // Both d and the sequence end on frame 75, and the part reports first.
    EXPECT_EQ(log, (std::vector<std::string>{"b@15", "c@18", "a@30", "callback@45", "inserted@60",
                                             "d@75", "sequence@75"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(d, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequencesTest, RestartLoopsRewindPartsThatStartLater) {
    float x = 0.0f, y = 0.0f;
    SequenceHandle s = engine.tweens().CreateSequence();
    s.Append(Part(x, 1.0f, 0.5f)).Append(Part(y, 1.0f, 0.5f)).AppendCallback(Noting("end"));
    s.SetLoops(2, LoopType::Restart);
    Steps(66);  // 0.1 s into the second cycle
    // 0.1 s of a 0.5 s part is 0.2. The second part ended the first cycle at 1 and must be back at
    // 0 although its turn has not come yet.
    EXPECT_NEAR(x, 0.2f, 1e-4f);
    EXPECT_EQ(y, 0.0f);
    Steps(54);
    EXPECT_EQ(log, (std::vector<std::string>{"end@60", "end@120"}));
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequencesTest, YoyoPlaysBackwardsAndFiresCallbacksOnlyGoingForwards) {
    float x = 0.0f, y = 0.0f;
    SequenceHandle s = engine.tweens().CreateSequence();
    s.Append(Part(x, 1.0f, 0.5f)).Append(Part(y, 1.0f, 0.5f)).InsertCallback(0.5f, Noting("half"));
    s.SetLoops(3, LoopType::Yoyo);
    // 75 frames are 1.25 s: one cycle forwards and 0.25 s back. At 0.75 the second part is
    // halfway, so y is 0.5 while x still holds its end value.
    Steps(75);  // second cycle, backwards, at 0.75 of the timeline
    EXPECT_EQ(x, 1.0f);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    Steps(30);  // at 0.25
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_EQ(y, 0.0f);
    Steps(15);  // back at the start, the third cycle about to play forwards
    EXPECT_NEAR(x, 0.0f, 1e-4f);
    EXPECT_EQ(y, 0.0f);
    Steps(60);
    // The callback at 0.5 s is passed on frames 30, 90 and 150; frame 90 belongs to the backward
    // cycle and stays silent.
    EXPECT_EQ(log, (std::vector<std::string>{"half@30", "half@150"}));
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
}

TEST_F(TweenSequencesTest, IncrementalLoopsCarryEveryPartOn) {
    float x = 0.0f, y = 5.0f;
    SequenceHandle s = engine.tweens().CreateSequence();
    s.Append(Part(x, 1.0f, 0.25f)).Append(Part(y, 3.0f, 0.25f));
    s.SetLoops(3, LoopType::Incremental);
    Steps(66);  // 0.1 s into the third cycle
    // Two full cycles have added 2, and 0.1 s of 0.25 s adds 0.4. For y each cycle takes off 2, so
    // it stands at 5 - 4 = 1, waiting for its third turn.
    EXPECT_NEAR(x, 2.4f, 1e-4f);
    EXPECT_EQ(y, 1.0f);
    Steps(24);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(y, -1.0f);
}

TEST_F(TweenSequencesTest, EndlessBlinkHoldsItsValuesAndCompletesAtTheEndOfItsCycle) {
    float alpha = 1.0f;
    SequenceHandle blink = engine.tweens().CreateSequence();
    // Four parts share one variable, each starting from the value the previous one left. A cycle
    // lasts 2 s, or 120 frames.
    blink.Append(Part(alpha, 0.0f, 0.5f))
        .Append(Part(alpha, 1.0f, 0.5f))
        .Append(Part(alpha, 0.0f, 0.5f))
        .Append(Part(alpha, 1.0f, 0.5f))
        .SetLoops(-1);
    blink.OnComplete(Noting("blink"));
    Steps(15);
    EXPECT_NEAR(alpha, 0.5f, 1e-4f);
    // Ten whole cycles, so the position within the cycle stays the same.
    Steps(120 * 10);
    EXPECT_TRUE(blink.IsPlaying());
    Steps(75);  // three quarters into a cycle: the third fade is over
    EXPECT_NEAR(alpha, 0.0f, 1e-4f);
    // An endless sequence has no last cycle, so completing it jumps to the end of the current one,
    // where alpha is 1. The callback runs at once, still on frame 1290.
    blink.Complete();
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"blink@1290"}));
    EXPECT_FALSE(blink.IsActive());
}

TEST_F(TweenSequencesTest, NestedSequencesAndSpeedBasedPartsLayOutWhenAdded) {
    GameObject& up = engine.CreateGameObject("up");
    GameObject& down = engine.CreateGameObject("down");
    up.transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    down.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // 720 degrees a second, the short way: half a turn takes 0.25 s, a quarter 0.125 s.
    SequenceHandle flip = engine.tweens().CreateSequence();
    flip.Append(engine::LocalRotateTo(up.transform(), Vec3::Zero(), 720.0f)
                    .SetSpeedBased()
                    .SetEase(Ease::Linear))
        .Insert(0.0f, engine::LocalRotateTo(down.transform(), Vec3::Zero(), 720.0f)
                          .SetSpeedBased()
                          .SetEase(Ease::Linear));
    float after = 0.0f;
    SequenceHandle outer = engine.tweens().CreateSequence();
    outer.Append(flip).Append(Part(after, 1.0f, 0.5f, "after"));
    outer.OnComplete(Noting("outer"));
    // Both turns start at 0, so the longer one sets the length. The outer sequence adds 0.5 s to
    // that, which makes 45 frames.
    EXPECT_FLOAT_EQ(flip.Duration(), 0.25f);
    EXPECT_FLOAT_EQ(outer.Duration(), 0.75f);
    Steps(45);
    EXPECT_EQ(up.transform().localEulerAngles(), Vec3::Zero());
    EXPECT_EQ(down.transform().localEulerAngles(), Vec3::Zero());
    EXPECT_EQ(log, (std::vector<std::string>{"after@45", "outer@45"}));
}

TEST_F(TweenSequencesTest, NothingJoinsOnceItPlaysAndPartsCannotBeDrivenAlone) {
    float a = 0.0f, late = 0.0f, played = 0.0f;
    TweenHandle alreadyPlaying = Part(played, 1.0f, 0.5f);
    // This step sets the first tween playing, so the sequence below must turn it down; its
    // duration stays at the 0.5 s of the other part.
    engine.Step();
    TweenHandle part = Part(a, 1.0f, 0.5f);
    SequenceHandle s = engine.tweens().CreateSequence();
    s.Append(part).Append(alreadyPlaying);
    s.OnComplete(Noting("sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    // A part belongs to its sequence, so these three calls on its own handle must have no effect.
    part.Kill();
    part.Complete();
    part.Pause();
    EXPECT_TRUE(part.IsActive());
    engine.Step();
    // The sequence has now played a frame and takes nothing more, neither the tween nor the
    // interval. The tween was made after frame 2, so its 15 frames end on 17.
    s.Append(Part(late, 1.0f, 0.25f, "late")).AppendInterval(5.0f);
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    Steps(29);
    // The late tween ran on its own; the sequence ended with its one part.
    EXPECT_EQ(log, (std::vector<std::string>{"late@17", "sequence@31"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_FALSE(part.IsActive());
}

TEST_F(TweenSequencesTest, KillingFromInsideStopsTheRestAndEmptySequencesEndAtOnce) {
    float a = 0.0f, b = 0.0f;
    SequenceHandle s = engine.tweens().CreateSequence();
    s.Append(Part(a, 1.0f, 0.5f))
        .AppendCallback([&] { s.Kill(); })
        .AppendCallback(Noting("never"))
        .Append(Part(b, 1.0f, 0.5f));
    SequenceHandle empty = engine.tweens().CreateSequence();
    empty.OnComplete(Noting("empty"));
    Steps(90);
    // With nothing to play, the empty sequence completes on the first step.
    EXPECT_EQ(log, (std::vector<std::string>{"empty@1"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST_F(TweenSequencesTest, CompletingFromInsideFinishesEveryPartOnce) {
    float x = 0.0f, y = 0.0f;
    SequenceHandle s = engine.tweens().CreateSequence();
    s.Append(Part(x, 1.0f, 0.5f, "x"))
        .Append(Part(y, 1.0f, 0.5f, "y"))
        .InsertCallback(0.25f, [&] { s.Complete(); })
        .InsertCallback(0.4f, Noting("passed over"));
    // Kept alive after its end, so that it would show if it played on afterwards.
    s.SetAutoKill(false).OnComplete(Noting("sequence"));
    // Runs past frame 30, where x would have ended by itself, so a second report would show up in
    // the log.
    Steps(40);
    EXPECT_EQ(log, (std::vector<std::string>{"x@15", "passed over@15", "y@15", "sequence@15"}));
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_TRUE(s.IsComplete());
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(TweenSequencesTest, SequenceDiesWithThePartsTargets) {
    GameObject& picture = engine.CreateGameObject("picture");
    GameObject& other = engine.CreateGameObject("other");
    SequenceHandle s = engine.tweens().CreateSequence();
    s.Append(engine::MoveYTo(picture.transform(), 1.0f, 0.5f))
        .Append(engine::MoveYTo(other.transform(), 1.0f, 0.5f))
        .AppendCallback([&] { picture.SetActive(false); })
        .AppendCallback(Noting("after deactivation"));
    s.OnComplete(Noting("sequence"));
    Steps(10);
    // Destroyed on frame 10, long before its own part would start on frame 30. The sequence must
    // die there and not just skip that part.
    engine.Destroy(other);
    Steps(100);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(log.empty());
    // The first part was stopped on its way too, so the callbacks at 1 s were never reached, and a
    // sequence that dies does not report completion.
    EXPECT_LT(picture.transform().position().y, 1.0f);
}

}  // namespace
