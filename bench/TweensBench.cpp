#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/tweens/TweenTargets.h"

namespace {

constexpr int kTweenCount = 200;

// A colour and a fill, as the UI images the game fades and fills have.
class Panel : public engine::Component {
public:
    engine::Color color() const { return color_; }
    void SetColor(engine::Color c) { color_ = c; }
    float fillAmount() const { return fill_; }
    void SetFillAmount(float f) { fill_ = f; }

private:
    engine::Color color_ = engine::Color::White();
    float fill_ = 1.0f;
};

// One of each kind the game runs, all endless so the set stays the same: moves, fades,
// fills, spinners, shakes, blink sequences and plain getter/setter floats.
void StartTween(engine::Engine& engine, int i, std::vector<float>& values) {
    engine::GameObject& object = engine.CreateGameObject("Tweened");
    engine::Transform& t = object.transform();
    Panel& panel = object.AddComponent<Panel>();
    switch (i % 7) {
        case 0:
            engine::MoveTo(t, {1.0f, 2.0f, 0.0f}, 0.7f).SetLoops(-1, engine::LoopType::Yoyo);
            break;
        case 1:
            engine::FadeTo(panel, 0.0f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
            break;
        case 2:
            engine::FillTo(panel, 0.0f, 0.3f).SetSpeedBased().SetLoops(-1);
            break;
        case 3:
            engine::LocalRotateTo(t, {0.0f, 0.0f, -360.0f}, 1.0f, engine::RotateMode::Beyond360)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
            break;
        case 4:
            engine::ShakePosition(t, 0.6f, 0.1f).SetLoops(-1);
            break;
        case 5: {
            engine::SequenceHandle blink = engine.tweens().CreateSequence();
            blink.Append(engine::FadeTo(panel, 0.0f, 0.25f))
                .Append(engine::FadeTo(panel, 1.0f, 0.25f))
                .AppendCallback([&values, i] { values[static_cast<size_t>(i)] += 1.0f; })
                .SetLoops(-1);
            break;
        }
        default: {
            float* v = &values[static_cast<size_t>(i)];
            engine.tweens()
                .To([v] { return *v; }, [v](float x) { *v = x; }, 10.0f, 0.9f)
                .SetEase(engine::Ease::OutBack)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetTarget(object);
            break;
        }
    }
}

// One step of the tween runner with 200 running tweens. The goal: no heap allocation in
// a steady frame, and a small share of the 100 us frame.
void BM_TweensStep(benchmark::State& state) {
    engine::Engine engine;
    std::vector<float> values(kTweenCount, 0.0f);
    for (int i = 0; i < kTweenCount; ++i) {
        StartTween(engine, i, values);
    }
    const float dt = engine.fixedDeltaTime();
    for (int i = 0; i < 120; ++i) {
        engine.tweens().Step(dt, dt);
    }
    if (engine.tweens().ActiveCount() < kTweenCount) {
        state.SkipWithError("the tweens are not all running");
        return;
    }
    uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        engine.tweens().Step(dt, dt);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(AllocationCounter::Count() - before),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TweensStep)->Unit(benchmark::kMicrosecond);

// Making, playing out and freeing one short fade: the cost a UI pop or door fade adds.
void BM_TweenLifetime(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("Door");
    Panel& door = object.AddComponent<Panel>();
    const float dt = engine.fixedDeltaTime();
    uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        engine::FadeTo(door, 0.0f, 0.05f).SetEase(engine::Ease::Linear);
        for (int i = 0; i < 3; ++i) {
            engine.tweens().Step(dt, dt);
        }
    }
    state.counters["allocs_per_tween"] =
        benchmark::Counter(static_cast<double>(AllocationCounter::Count() - before),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TweenLifetime)->Unit(benchmark::kMicrosecond);

}  // namespace
