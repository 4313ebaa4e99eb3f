/*
 * Measures the time and heap allocations of stepping a synthetic scene that is built once. Setup
 * creates the world objects, then the interface, then queues a pointer press. A single lambda
 * changes the score and steps the engine, and both the warm-up and the timed loop run it. The
 * allocation counter is read right before and right after the timed loop, so setup and warm-up
 * stay out of the result.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// The comment on BM_DrawFrame quotes these sizes, so change them together.
constexpr int guestCount = 60;
constexpr int hudImageCount = 40;
constexpr int hudTextCount = 15;
constexpr int hudButtonCount = 10;

// Walks left and right, as a guest in a queue does, so its box keeps meeting the sweep.
class Pacer : public engine::Component {
public:
    // The phase is a starting offset in seconds. Guests get values 0.1 apart, which spreads them
    // along the path.
    explicit Pacer(float phase) : phase_(phase) {}
    void Update() override {
        phase_ += engine().time().deltaTime();
        engine::Vec3 p = transform().localPosition();
        // Gives eight positions half a unit apart, from -2.0 to 1.5, each held for a quarter of a
        // second before the cycle wraps. At phase 1.3, 5.2 is cut to 5 and x becomes 0.5.
        p.x = static_cast<float>(static_cast<int>(phase_ * 4.0f) % 8) * 0.5f - 2.0f;
        transform().SetLocalPosition(p);
    }

private:
    float phase_;
};

// Makes a child of the parent with its own RectTransform. Callers go on through gameObject() to
// add the visible component.
engine::RectTransform& Element(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at,
                               engine::Vec2 size) {
    engine::GameObject& o = e.CreateGameObject("element", &parent);
    engine::RectTransform& rt = o.AddComponent<engine::RectTransform>();
    rt.SetAnchoredPosition(at);
    rt.SetSizeDelta(size);
    return rt;
}

// A match-sized frame: 60 guests of four sprites, a floor-number text and a trigger box
// each, walking past a sweeping trigger; five dust emitters; a HUD of 40 images, 15
// texts (a score that changes every frame among them) and 10 buttons under a canvas group,
// with one button held so that the pointer is tested against the interface every frame.
// Reports the heap allocations of one frame in steady state (the goal is 0).
void BM_DrawFrame(benchmark::State& state) {
    auto e = std::make_unique<engine::Engine>();
    engine::Sprite sprite =
        engine::Sprite::FromSvg("Bench/Part", "part.svg", R"(<svg width="40" height="70">)")
            .Value();
    e->CreateGameObject("camera").AddComponent<engine::Camera>();
    engine::GameObject& sweep = e->CreateGameObject("sweep");
    sweep.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
    for (int i = 0; i < guestCount; ++i) {
        engine::GameObject& guest = e->CreateGameObject("guest");
        // Five rows 1.6 apart, from y = 0 to 6.4, with twelve guests in each.
        guest.transform().SetPosition({0.0f, static_cast<float>(i % 5) * 1.6f, 0.0f});
        guest.AddComponent<Pacer>(static_cast<float>(i) * 0.1f);
        // The Pacer sits on the guest while the body, box and pictures hang on this child, so each
        // move reaches them through the parent's transform.
        engine::GameObject& art = e->CreateGameObject("art", &guest);
        art.AddComponent<engine::Rigidbody2D>();
        art.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
        for (int part = 0; part < 4; ++part) {
            e->CreateGameObject("part", &art)
                .AddComponent<engine::SpriteRenderer>(&sprite)
                .SetSortingOrder(part);
        }
        auto& number = e->CreateGameObject("floorText", &art).AddComponent<engine::TextMesh>();
        number.SetText(std::to_string(1 + i % 5));
        // Sorts above the four parts, which take orders 0 to 3.
        number.SetSortingOrder(5);
    }
    for (int i = 0; i < 5; ++i) {
        engine::ParticleSystem::Settings dust;
        // At 20 particles a second living 0.3 to 0.6 seconds, an emitter holds roughly 6 to 12 at
        // a time, a level reached early in the warm-up.
        dust.rateOverTime = 20.0f;
        dust.lifetimeMin = 0.3f;
        dust.lifetimeMax = 0.6f;
        auto& system = e->CreateGameObject("dust").AddComponent<engine::ParticleSystem>(dust);
        system.SetEmitting(true);
    }
    engine::GameObject& hud = e->CreateGameObject("hud");
    hud.AddComponent<engine::Canvas>();
    engine::GameObject& bar = Element(*e, hud, {0.0f, -800.0f}, {1080.0f, 270.0f}).gameObject();
    // The group covers the images and buttons, which are children of the bar. The texts are
    // children of the hud and lie outside it.
    bar.AddComponent<engine::CanvasGroup>().SetAlpha(0.9f);
    for (int i = 0; i < hudImageCount; ++i) {
        Element(*e, bar, {static_cast<float>(i * 20 - 400), 0.0f}, {60.0f, 60.0f})
            .gameObject()
            .AddComponent<engine::Image>()
            .SetType(engine::Image::Type::Filled);
    }
    engine::Text* score = nullptr;
    for (int i = 0; i < hudTextCount; ++i) {
        // Each pass overwrites the pointer, so the last text is the one whose score changes.
        score = &Element(*e, hud, {0.0f, static_cast<float>(900 - i * 40)}, {400.0f, 40.0f})
                     .gameObject()
                     .AddComponent<engine::Text>("SCORE: 0");
    }
    engine::Button* held = nullptr;
    for (int i = 0; i < hudButtonCount; ++i) {
        engine::GameObject& b =
            Element(*e, bar, {static_cast<float>(i * 100 - 450), 60.0f}, {90.0f, 90.0f})
                .gameObject();
        b.AddComponent<engine::Image>();
        // The last button, at x = 450, is the one that will be held.
        held = &b.AddComponent<engine::Button>();
    }
    engine::Vec2 holdAt = held->GetComponent<engine::RectTransform>()->ScreenRect()->center();
    // No release is ever queued, so the press lasts through the warm-up and the timed loop.
    e->input().QueuePointerDown(holdAt);

    int coins = 0;
    auto frame = [&] {
        // The modulo keeps the text to ten characters at most, as in "SCORE: 999", which fits the
        // small-string buffer of the common standard libraries, so building it adds no allocation
        // of its own to the count.
        score->SetText("SCORE: " + std::to_string(++coins % 1000));
        e->Step();
    };
    // Warm up: every buffer has grown, every particle system is full.
    for (int i = 0; i < 240; ++i) {
        frame();
    }
    // If the press had missed, the frames would lack the held-button work, so the run reports an
    // error instead of a time.
    if (!held->pressed()) {
        state.SkipWithError("the held button is not pressed");
        return;
    }
    uint64_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        frame();
    }
    // Read before the counters are filled in, because adding entries to that map can allocate.
    uint64_t allocations = AllocationCounter::Count() - allocationsBefore;
    // kAvgIterations divides by the iteration count, so 30 allocations over 1000 frames show as
    // 0.03.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // Both sizes describe the draw list left by the last frame, not an average.
    state.counters["world_commands"] = static_cast<double>(e->drawList().world().size());
    state.counters["ui_commands"] = static_cast<double>(e->drawList().ui().size());
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
