/*
 * Checks the particle system through its particle count and through the rectangles it puts into
 * the engine's draw list. Each test sets up its own engine with quarter-second frames, fills in
 * the settings, emits particles and runs frames with Step(). Where a minimum and a maximum are set
 * equal, chance is taken out and the result can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::DrawCommand;
using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec2;

// Quarter-second frames add up exactly, so ages and lifetimes compare exactly.
EngineConfig QuarterSecondFrames() {
    EngineConfig config;
    config.fixedDeltaTime = 0.25f;
    return config;
}

// The object stands at (3, 1), which is where particles begin; the positions expected in the
// motion test are counted from there.
ParticleSystem& MakeSystem(Engine& engine, const ParticleSystem::Settings& settings) {
    GameObject& o = engine.CreateGameObject("coins");
    o.transform().SetPosition({3.0f, 1.0f, 0.0f});
    return o.AddComponent<ParticleSystem>(settings);
}

TEST(ParticleSystem, BurstParticlesLiveExactlyTheirLifetime) {
    Engine engine(QuarterSecondFrames());
    ParticleSystem::Settings settings;
    settings.lifetimeMin = settings.lifetimeMax = 1.0f;
    settings.sortingOrder = 12;
    ParticleSystem& coins = MakeSystem(engine, settings);

    coins.Emit(5);
    std::vector<size_t> alive;
    std::vector<size_t> drawn;
    for (int frame = 0; frame < 6; ++frame) {
        engine.Step();
        alive.push_back(coins.particleCount());
        drawn.push_back(engine.drawList().world().size());
    }
    // A particle emitted before a Step already ages in that Step. After four frames the age is 4 *
    // 0.25 = 1.0, and a particle goes as soon as its age reaches its lifetime, so it is seen after
    // three frames and not after the fourth.
    EXPECT_EQ(alive, (std::vector<size_t>{5, 5, 5, 0, 0, 0}));
    // One draw command per living particle, and none for a particle that expired in this frame.
    EXPECT_EQ(drawn, (std::vector<size_t>{5, 5, 5, 0, 0, 0}));

    coins.Emit(2);
    engine.Step();
    ASSERT_EQ(engine.drawList().world().size(), 2u);
    EXPECT_EQ(engine.drawList().world()[0].order, 12);
    EXPECT_EQ(engine.drawList().world()[0].kind, engine::DrawKind::Rect);
}

TEST(ParticleSystem, MotionSizeAndColourFollowTheSettings) {
    Engine engine(QuarterSecondFrames());
    ParticleSystem::Settings settings;
    settings.lifetimeMin = settings.lifetimeMax = 1.0f;
    settings.speedMin = settings.speedMax = 2.0f;
    settings.direction = 0.0f;
    settings.spread = 0.0f;
    settings.gravity = {0.0f, -4.0f};
    settings.sizeMin = settings.sizeMax = 0.2f;
    settings.endSizeFactor = 2.0f;
    settings.startColor = engine::Color(1.0f, 0.8f, 0.0f, 1.0f);
    settings.endColor = engine::Color(1.0f, 0.8f, 0.0f, 0.0f);
    ParticleSystem& coins = MakeSystem(engine, settings);
    coins.Emit(1);

    engine.Step();
    engine.Step();
    ASSERT_EQ(engine.drawList().world().size(), 1u);
    const DrawCommand& c = engine.drawList().world()[0];
    // Velocity then position, each frame: v (2, -1), p (3.5, 0.75); v (2, -2), p (4, 0.25).
    EXPECT_FLOAT_EQ(c.position.x, 4.0f);
    EXPECT_FLOAT_EQ(c.position.y, 0.25f);
    // Two frames make half of the one-second life. The size factor is then halfway from 1 to 2, so
    // 0.2 * 1.5 = 0.3; alpha is halfway from 1 to 0.
    EXPECT_FLOAT_EQ(c.size.x, 0.3f);
    EXPECT_FLOAT_EQ(c.color.a, 0.5f);
    EXPECT_FLOAT_EQ(c.color.g, 0.8f);
}

TEST(ParticleSystem, SameSeedSameEffectAndTheGameRandomIsUntouched) {
    // A new engine for each run, so the seed is the only thing that differs. The engine's own
    // generator is drawn from at the end, to show whether the particles used it.
    auto run = [](uint32_t seed, float& nextGameRandom) {
        Engine engine(QuarterSecondFrames());
        ParticleSystem::Settings settings;
        settings.lifetimeMin = 0.5f;
        settings.lifetimeMax = 2.0f;
        settings.speedMin = 0.5f;
        settings.speedMax = 3.0f;
        settings.radius = 0.3f;
        settings.sizeMin = 0.05f;
        settings.sizeMax = 0.2f;
        ParticleSystem& coins = MakeSystem(engine, settings);
        coins.SetSeed(seed);
        coins.Emit(20);
        engine.Step();
        engine.Step();
        std::vector<Vec2> out;
        for (const DrawCommand& c : engine.drawList().world()) {
            out.push_back(c.position);
            out.push_back(c.size);
        }
        nextGameRandom = engine.random().Value();
        return out;
    };
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    std::vector<Vec2> first = run(7, a);
    // Twenty particles with a position and a size each, which also shows that none has expired
    // after two frames.
    EXPECT_EQ(first.size(), 40u);
    EXPECT_EQ(run(7, b), first);
    EXPECT_NE(run(8, c), first);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    // The same first value as in an engine that never had particles: the effect draws from a
    // generator of its own, so adding one does not shift the game's random numbers.
    EXPECT_EQ(a, Engine(QuarterSecondFrames()).random().Value());
}

TEST(ParticleSystem, EmitsAtItsRateUpToItsLimitAndClearsWhenSwitchedOff) {
    Engine engine(QuarterSecondFrames());
    ParticleSystem::Settings settings;
    // Far longer than the frames run here, so no particle expires and the counts show emission
    // alone.
    settings.lifetimeMin = settings.lifetimeMax = 10.0f;
    settings.rateOverTime = 6.0f;  // one and a half a frame
    settings.maxParticles = 8;
    ParticleSystem& dust = MakeSystem(engine, settings);
    dust.SetEmitting(true);
    std::vector<size_t> counts;
    for (int frame = 0; frame < 4; ++frame) {
        engine.Step();
        counts.push_back(dust.particleCount());
    }
    // The fraction is carried over: 1.5 gives 1 and keeps 0.5, then 0.5 + 1.5 gives 2, and so on,
    // for totals of 1, 3, 4 and 6.
    EXPECT_EQ(counts, (std::vector<size_t>{1, 3, 4, 6}));
    dust.SetEmitting(false);
    engine.Step();
    EXPECT_EQ(dust.particleCount(), 6u);
    // Only two of the ten fit under the limit of 8; the rest are dropped.
    dust.Emit(10);
    EXPECT_EQ(dust.particleCount(), 8u);

    dust.gameObject().SetActive(false);
    // Switching the object off clears the particles at once, without a Step, and Emit does nothing
    // until it is active again.
    EXPECT_EQ(dust.particleCount(), 0u);
    dust.Emit(3);
    EXPECT_EQ(dust.particleCount(), 0u);
    dust.gameObject().SetActive(true);
    dust.Emit(3);
    engine.Step();
    EXPECT_EQ(dust.particleCount(), 3u);
}

}  // namespace
