#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/tweens/TweenTargets.h"

namespace {

constexpr int objectCount = 1000;
constexpr int coroutineCount = 200;
constexpr int tweenCount = 200;

// Does a little work every frame, as a typical game behaviour does.
class Drifter : public engine::Component {
public:
    void Update() override {
        engine::Vec3 p = transform().localPosition();
        p.x += engine().time().deltaTime();
        transform().SetLocalPosition(p);
    }
};

// A sequence that waits game seconds over and over, like the game's spawn and event timers.
class Ticking : public engine::Component {
public:
    explicit Ticking(float period) : period_(period) {}
    void Start() override { StartCoroutine(Loop()); }
    int ticks = 0;

private:
    engine::Task Loop() {
        while (true) {
            co_await engine::WaitForSeconds{period_};
            ++ticks;
        }
    }
    float period_;
};

// One frame of the loop with 1,000 active objects that update, 200 running coroutines and
// 200 running tweens. Reports the heap allocations of one frame in steady state (the goal is 0;
// the goal for the time is under 100 us a frame).
void BM_EngineFrame(benchmark::State& state) {
    auto engine = std::make_unique<engine::Engine>();
    for (int i = 0; i < objectCount; ++i) {
        engine::GameObject& object = engine->CreateGameObject("Object");
        object.AddComponent<Drifter>();
        if (i < coroutineCount) {
            // Periods from 1 to 20 frames, so some coroutines resume every frame.
            object.AddComponent<Ticking>(static_cast<float>(1 + i % 20) / 60.0f);
        }
        if (i >= objectCount - tweenCount) {
            // Endless pulses of half a second to a second, like the idle animations of the game.
            engine::ScaleTo(object.transform(), 1.5f, 0.5f + 0.005f * (i % 100))
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
    // Warm up: every component has started and every buffer has grown.
    for (int i = 0; i < 120; ++i) {
        engine->Step();
    }
    if (engine->coroutines().RunningCount() != coroutineCount ||
        engine->tweens().ActiveCount() != tweenCount) {
        state.SkipWithError("the coroutines or tweens are not all running");
        return;
    }
    if (AllocationCounter::Count() == 0) {
        state.SkipWithError("operator new is not counted");
        return;
    }

    uint64_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        engine->Step();
    }
    uint64_t allocations = AllocationCounter::Count() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
