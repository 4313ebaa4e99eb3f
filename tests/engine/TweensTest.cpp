/*
 * Checks the tween system itself: easing, speed-based durations, delays, loops, time scale,
 * callbacks and the lifetime of handles and targets. Tests play a tween on a local value through a
 * getter and setter, step the engine frame by frame and look at the value, the callback counts and
 * the handle. Durations become frame counts at sixty per second, and many tests stop one frame
 * short of the end and then take one more step, which pins down the exact frame. The last group
 * ties tweens to game objects and destroys or deactivates those.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tweens/Tween.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Engine;
using engine::GameObject;
using engine::LoopType;
using engine::TweenHandle;
using engine::Vec3;

// A value a tween can play on, counting the setter's calls.
struct Slot {
    float value = 0.0f;
    int writes = 0;
};

class TweensTest : public ::testing::Test {
protected:
    // Both lambdas hold a reference to the slot, so the slot must outlive every step in which the
    // tween is still active. The last argument is a duration in seconds, unless the caller adds
    // SetSpeedBased, which makes it a speed.
    TweenHandle Play(Slot& slot, float end, float duration) {
        return engine.tweens().To([&slot] { return slot.value; },
                                  [&slot](float v) {
                                      slot.value = v;
                                      ++slot.writes;
                                  },
                                  end, duration);
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step();
        }
    }
    // Only differences between two calls are meaningful in tests that reuse the engine, since the
    // count keeps rising from one case to the next.
    int Frame() { return static_cast<int>(engine.time().frameCount()); }

    Engine engine;
};

// The test below covers just the eases listed here, so a new one has to be added by hand.
constexpr Ease kEveryEase[] = {
    Ease::Linear,    Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad,
    Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic, Ease::InQuart,
    Ease::OutQuart,  Ease::InOutQuart, Ease::InBack,     Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
};

// Back and elastic eases overshoot on the way, and decimals such as 0.1 and 0.7 have no exact
// float form, so a computed last value could miss the end slightly. The comparisons are exact for
// a float, a vector and a colour alike.
TEST_F(TweensTest, EveryEaseEndsExactlyOnTheEndValueInTheLastFrame) {
    for (Ease ease : kEveryEase) {
        SCOPED_TRACE(engine::EaseName(ease));
        Slot slot{0.1f};
        Vec3 v{0.3f, -0.7f, 0.1f};
        Color c{0.9f, 0.2f, 0.4f, 1.0f};
        int completions = 0;
        int completedAt = 0;
        TweenHandle f = Play(slot, 0.7f, 0.5f).SetEase(ease).OnComplete([&] {
            ++completions;
            completedAt = Frame();
        });
        engine.tweens()
            .To([&v] { return v; }, [&v](Vec3 x) { v = x; }, Vec3{1.1f, 2.3f, -0.3f}, 0.5f)
            .SetEase(ease);
        engine.tweens()
            .To([&c] { return c; }, [&c](Color x) { c = x; }, Color{0.1f, 0.7f, 0.3f, 0.0f}, 0.5f)
            .SetEase(ease);
        int start = Frame();
        // Half a second is 30 frames: after 29 the tween must still be active, and the thirtieth
        // finishes it. The five extra steps further down show that it neither fires nor writes
        // another value afterwards.
        Steps(29);
        EXPECT_TRUE(f.IsActive());
        Steps(1);
        EXPECT_EQ(slot.value, 0.7f);
        EXPECT_EQ(v, (Vec3{1.1f, 2.3f, -0.3f}));
        EXPECT_EQ(c, (Color{0.1f, 0.7f, 0.3f, 0.0f}));
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(completedAt - start, 30);
        EXPECT_FALSE(f.IsActive());
        Steps(5);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(slot.value, 0.7f);
    }
}

TEST_F(TweensTest, DefaultEaseIsOutQuad) {
    Slot slot;
    Play(slot, 2.0f, 1.0f);
    Steps(30);
    // Thirty of sixty frames is half the duration, so the expected value is the end value times
    // the ease at 0.5.
    EXPECT_NEAR(slot.value, 2.0f * engine::EvaluateEase(Ease::OutQuad, 0.5f), 1e-4f);
    EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

TEST_F(TweensTest, SpeedBasedDurationIsDistanceOverSpeed) {
    struct Case {
        float from, to, speed;
        int frames;
    };
    const Case cases[] = {
        {0.0f, 3.0f, 2.0f, 90},  // 1.5 s
        {1.0f, 0.0f, 4.0f, 15},  // 0.25 s, downwards
        {0.5f, 0.5f, 3.0f, 1},   // no distance: done in the first frame
        {0.0f, 1.0f, 0.0f, 1},   // no speed: done at once rather than never
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " at " << c.speed);
        Slot slot{c.from};
        bool done = false;
        TweenHandle h = Play(slot, c.to, c.speed).SetSpeedBased().SetEase(Ease::Linear);
        h.OnComplete([&] { done = true; });
        // For the one-frame cases this is zero steps, so even a tween with nothing to travel may
        // not complete inside the call that sets it up; it has to wait for the first step.
        Steps(c.frames - 1);
        EXPECT_FALSE(done);
        Steps(1);
        EXPECT_TRUE(done);
        EXPECT_EQ(slot.value, c.to);
    }
}

// The colour changes by 0.2 in red and 0.5 in alpha. Taking the largest gives 0.5 s, or 30 frames;
// adding them up would give 42, so the check on frame 30 tells the two apart. The vector needs one
// second and ends on frame 60.
TEST_F(TweensTest, SpeedBasedVectorsAndColoursMeasureTheirOwnDistance) {
    Vec3 v;
    Color c{1.0f, 1.0f, 1.0f, 0.0f};
    bool vDone = false;
    bool cDone = false;
    // Length 5 at 5 units per second; the largest channel change 0.5 at 1 per second.
    engine.tweens()
        .To([&v] { return v; }, [&v](Vec3 x) { v = x; }, Vec3{3.0f, 4.0f, 0.0f}, 5.0f)
        .SetSpeedBased()
        .OnComplete([&] { vDone = true; });
    engine.tweens()
        .To([&c] { return c; }, [&c](Color x) { c = x; }, Color{0.8f, 1.0f, 1.0f, 0.5f}, 1.0f)
        .SetSpeedBased()
        .OnComplete([&] { cDone = true; });
    Steps(29);
    EXPECT_FALSE(cDone);
    Steps(1);
    EXPECT_TRUE(cDone);
    Steps(29);
    EXPECT_FALSE(vDone);
    Steps(1);
    EXPECT_TRUE(vDone);
}

// The delay takes 30 frames, during which the setter may not be called. The remaining 0.5 at speed
// 1 takes 30 more, so the tween ends on frame 60. Had the start been read at creation, the
// distance of 2 would have needed two seconds after the delay.
TEST_F(TweensTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    Slot slot;
    bool done = false;
    Play(slot, 2.0f, 1.0f).SetSpeedBased().SetDelay(0.5f).OnComplete([&] { done = true; });
    Steps(29);
    EXPECT_EQ(slot.writes, 0);
    // Moved by someone else during the delay: only 0.5 is left to go at 1 per second.
    slot.value = 1.5f;
    Steps(30);
    EXPECT_FALSE(done);
    EXPECT_LT(slot.value, 2.0f);
    EXPECT_GT(slot.value, 1.5f);
    Steps(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(slot.value, 2.0f);
}

TEST_F(TweensTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        int loops;
        float atFrame40;
        int lastFrame;
        float end;
    };
    // 0 to 1, linear, 30 frames a cycle; frame 40 is a third into the second cycle.
    const Case cases[] = {
        {LoopType::Restart, 3, 1.0f / 3.0f, 90, 1.0f},
        {LoopType::Yoyo, 2, 2.0f / 3.0f, 60, 0.0f},
        {LoopType::Yoyo, 3, 2.0f / 3.0f, 90, 1.0f},
        {LoopType::Incremental, 3, 4.0f / 3.0f, 90, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.loops);
        Slot slot;
        int completions = 0;
        Play(slot, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        Steps(40);
        EXPECT_NEAR(slot.value, c.atFrame40, 1e-4f);
        // With the 40 frames already taken this stops one frame before the last: for 90 frames, 40
        // + 49 = 89. OnComplete belongs to the whole run, so it must not have fired at the end of
        // the earlier cycles.
        Steps(c.lastFrame - 41);
        EXPECT_EQ(completions, 0);
        Steps(1);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(slot.value, c.end);
    }
}

TEST_F(TweensTest, EndlessLoopsNeverCompleteUntilToldAndThenEndTheirCycle) {
    Slot slot;
    int completions = 0;
    TweenHandle h = Play(slot, 1.0f, 0.5f)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Incremental)
                        .OnComplete([&] { ++completions; });
    Steps(600 + 15);  // 20.5 cycles
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_NEAR(slot.value, 20.5f, 1e-3f);
    // Halfway through the twenty-first cycle, completing goes to the end of that cycle, 21, since
    // there is no last cycle to jump to. The second call goes through a handle that is no longer
    // active and must change nothing.
    h.Complete();
    EXPECT_EQ(slot.value, 21.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
    h.Complete();
    EXPECT_EQ(completions, 1);
}

// Frames keep being stepped at scale zero, and the unscaled tween finishes in them. The scaled one
// then still needs its full 30 frames, so the frozen ones did not count towards it.
TEST_F(TweensTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    Slot scaled;
    Slot unscaled;
    Play(scaled, 1.0f, 0.5f);
    TweenHandle u = Play(unscaled, 1.0f, 0.5f).SetUnscaledTime();
    engine.time().SetTimeScale(0.0f);
    Steps(30);
    EXPECT_EQ(scaled.value, 0.0f);
    EXPECT_EQ(unscaled.value, 1.0f);
    EXPECT_FALSE(u.IsActive());
    engine.time().SetTimeScale(1.0f);
    Steps(30);
    EXPECT_EQ(scaled.value, 1.0f);
}

// Completing early also calls OnUpdate once for the jump. The repeated Complete and the Kill(true)
// find the tween already finished, so neither callback runs again.
TEST_F(TweensTest, CompleteJumpsToTheEndAndFiresOnCompleteOnce) {
    Slot slot{0.25f};
    int completions = 0;
    int updates = 0;
    TweenHandle h =
        Play(slot, 4.0f, 2.0f).SetDelay(1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] {
            ++completions;
        });
    // Not even begun: the start value is read now and the end set at once.
    h.Complete();
    h.Complete();
    h.Kill(true);
    EXPECT_EQ(slot.value, 4.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(h.IsActive());
    Steps(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, KillStopsWhereItIsAndKillCompletingFinishes) {
    Slot stopped;
    Slot finished;
    int completions = 0;
    TweenHandle a = Play(stopped, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    // Adding 10 instead of 1 lets a single total tell which callback ran: 10 means that only the
    // tween killed with completion reported its end.
    TweenHandle b = Play(finished, 1.0f, 1.0f).OnComplete([&] { completions += 10; });
    Steps(10);
    float at = stopped.value;
    a.Kill();
    b.Kill(true);
    EXPECT_EQ(finished.value, 1.0f);
    EXPECT_EQ(completions, 10);
    Steps(60);
    EXPECT_EQ(stopped.value, at);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST_F(TweensTest, CallbacksMayKillCompleteOrRestartTheirOwnTween) {
    // Kill from OnUpdate: frozen at once, no OnComplete.
    Slot killed;
    int killedUpdates = 0;
    bool killedCompleted = false;
    // The handle is declared first and assigned afterwards so that the callbacks can capture it by
    // reference. That works because they do not run before the first step, when it already holds
    // the tween.
    TweenHandle k;
    k = Play(killed, 1.0f, 0.5f)
            .OnUpdate([&] {
                if (++killedUpdates == 5) {
                    k.Kill();
                    EXPECT_FALSE(k.IsActive());
                }
            })
            .OnComplete([&] { killedCompleted = true; });
    // Complete from OnUpdate: takes effect as the callback returns.
    Slot completed;
    int completions = 0;
    TweenHandle c;
    c = Play(completed, 1.0f, 0.5f).OnUpdate([&] { c.Complete(); }).OnComplete([&] {
        ++completions;
    });
    // Restart from OnComplete, with auto-kill off: plays the same values again.
    Slot again;
    int rounds = 0;
    TweenHandle r;
    r = Play(again, 1.0f, 0.5f).SetAutoKill(false).OnComplete([&] {
        if (++rounds < 2) {
            r.Restart();
        }
    });
    // Two rounds of 30 frames fit in with ten to spare, so a third restart or a late callback
    // would show up in the counts.
    Steps(70);
    EXPECT_EQ(killedUpdates, 5);
    EXPECT_FALSE(killedCompleted);
    EXPECT_LT(killed.value, 1.0f);
    EXPECT_EQ(completed.value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(c.IsActive());
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(again.value, 1.0f);
    // With auto-kill off a finished tween stays active and complete, which is what allows the
    // restart, and it remains so until it is killed explicitly.
    EXPECT_TRUE(r.IsActive());
    EXPECT_TRUE(r.IsComplete());
    r.Kill();
    EXPECT_FALSE(r.IsActive());
}

// The tween that completes on frame 30 was created between the other two, so its callback kills
// one from each side of it in creation order, and also starts a new one while the tweens are being
// updated.
TEST_F(TweensTest, CallbacksMayKillOtherTweensAndStartNewOnes) {
    Slot first;
    Slot before;
    Slot after;
    Slot chained;
    TweenHandle earlier = Play(before, 1.0f, 1.0f);
    TweenHandle later;
    int chainedFirstUpdate = 0;
    int firstDoneAt = 0;
    Play(first, 1.0f, 0.5f).OnComplete([&] {
        firstDoneAt = Frame();
        earlier.Kill();
        later.Kill();
        Play(chained, 1.0f, 0.5f).OnUpdate([&] {
            if (chainedFirstUpdate == 0) {
                chainedFirstUpdate = Frame();
            }
        });
    });
    later = Play(after, 1.0f, 1.0f);
    Steps(29);
    int afterWrites = after.writes;
    Steps(1);
    // The later tween was killed before its turn in the frame and never wrote again.
    EXPECT_EQ(after.writes, afterWrites);
    EXPECT_FALSE(earlier.IsActive());
    EXPECT_FALSE(later.IsActive());
    // The new tween runs from frame 31 to frame 60, so 31 steps after frame 30 are enough to see
    // its end.
    Steps(31);
    // A tween made in a tween callback starts with the next frame.
    EXPECT_EQ(chainedFirstUpdate, firstDoneAt + 1);
    EXPECT_EQ(chained.value, 1.0f);
    EXPECT_LT(before.value, 1.0f);
}

// The 60 paused frames do not count: 15 before and 15 after make up the whole half second.
TEST_F(TweensTest, PausedTweensHoldStillAndPlayOn) {
    Slot slot;
    TweenHandle h = Play(slot, 1.0f, 0.5f).SetEase(Ease::Linear);
    Steps(15);
    h.Pause();
    float held = slot.value;
    EXPECT_FALSE(h.IsPlaying());
    Steps(60);
    EXPECT_EQ(slot.value, held);
    h.Play();
    Steps(15);
    EXPECT_EQ(slot.value, 1.0f);
}

class TweenTargetLifetimeTest : public TweensTest {
protected:
    // SetTarget ties the tween's life to the object, although the value it plays on is a separate
    // slot. That lets a test watch the writes after the object is gone.
    TweenHandle PlayOn(GameObject& target, Slot& slot) {
        return Play(slot, 1.0f, 1.0f).SetTarget(target);
    }
};

TEST_F(TweenTargetLifetimeTest, DestroyingOrDeactivatingTheTargetKillsTheTween) {
    GameObject& destroyed = engine.CreateGameObject("destroyed");
    GameObject& parent = engine.CreateGameObject("parent");
    GameObject& child = engine.CreateGameObject("child", &parent);
    GameObject& kept = engine.CreateGameObject("kept");
    Slot a, b, c;
    bool completed = false;
    TweenHandle onDestroyed = PlayOn(destroyed, a).OnComplete([&] { completed = true; });
    TweenHandle onChild = PlayOn(child, b);
    TweenHandle onKept = PlayOn(kept, c);
    Steps(5);
    engine.Destroy(destroyed);
    parent.SetActive(false);
    // Deactivating the parent reaches the child's tween at once, without a step. The tween of the
    // destroyed object is checked only after the next step.
    EXPECT_FALSE(onChild.IsActive());
    Steps(1);
    EXPECT_FALSE(onDestroyed.IsActive());
    int aWrites = a.writes;
    Steps(60);
    EXPECT_EQ(a.writes, aWrites);
    EXPECT_FALSE(completed);
    // The kept tween has had 5 + 1 + 60 frames, more than the 60 it needs, so the neighbours' ends
    // did not disturb it.
    EXPECT_EQ(c.value, 1.0f);
    // Reactivating does not bring the tween back.
    parent.SetActive(true);
    EXPECT_FALSE(onChild.IsActive());
}

// The objects go away while their own tween is in the middle of its update. A run of 90 frames
// would have completed a one second tween, so the missing completion and the three updates show
// that it stopped in that very call.
TEST_F(TweenTargetLifetimeTest, TargetDeactivatedOrDestroyedFromTheTweensOwnCallback) {
    GameObject& hidden = engine.CreateGameObject("hidden");
    GameObject& removed = engine.CreateGameObject("removed");
    Slot a, b;
    int aUpdates = 0;
    bool aCompleted = false;
    PlayOn(hidden, a)
        .OnUpdate([&] {
            if (++aUpdates == 3) {
                hidden.SetActive(false);
            }
        })
        .OnComplete([&] { aCompleted = true; });
    TweenHandle rb = PlayOn(removed, b).OnUpdate([&] { engine.Destroy(removed); });
    Steps(90);
    EXPECT_EQ(aUpdates, 3);
    EXPECT_FALSE(aCompleted);
    EXPECT_FALSE(rb.IsActive());
    EXPECT_EQ(engine.FindObject("removed"), nullptr);
}

// The slot is declared after the engine and so goes out of scope before it; tearing down the
// engine must not read or write the tween's value. Afterwards the handle reports inactive, and
// every call on it, chained setters included, has to be harmless.
TEST_F(TweenTargetLifetimeTest, HandlesOutliveTheEngine) {
    TweenHandle h;
    {
        Engine other;
        GameObject& o = other.CreateGameObject("o");
        Slot slot;
        h = other.tweens()
                .To([&slot] { return slot.value; }, [&slot](float v) { slot.value = v; }, 1.0f,
                    1.0f)
                .SetTarget(o);
        other.Step();
        EXPECT_TRUE(h.IsActive());
    }
    EXPECT_FALSE(h.IsActive());
    h.Kill();
    h.Complete();
    h.SetEase(Ease::Linear).OnComplete([] {});
}

}  // namespace
