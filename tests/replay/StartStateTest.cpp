#include "platform/replay/StartState.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

// A replay from a match's start puts a fresh engine where the run's was: the same random
// numbers to come, game time (whose float readings round differently far from 0), frames,
// time scale, clock and screen.
TEST(StartStateTest, AFreshEngineTakesUpTheStateOfOneThatHasRun) {
    engine::Engine played(engine::EngineConfig{77});
    for (int i = 0; i < 90; ++i) {
        played.random().Value();
        played.time().SetTimeScale(i < 50 ? 1.0f : 0.5f);
        played.Step(0.0171);
    }
    played.clock().Set(engine::Clock::Reading{
        engine::Clock::UtcTime(std::chrono::milliseconds(1714555800125)), std::chrono::hours(2)});
    played.screen().SetSize(540, 960);
    played.screen().SetSafeArea(engine::Rect(0.0f, 51.0f, 540.0f, 843.0f));
    StartState state = StartState::Capture(played);

    engine::Engine fresh(engine::EngineConfig{1});
    state.Restore(fresh);
    EXPECT_EQ(StartState::Capture(fresh), state);
    EXPECT_EQ(fresh.time().time(), played.time().time());
    EXPECT_EQ(fresh.random().Value(), played.random().Value());
    played.Step(0.0171);
    fresh.Step(0.0171);
    EXPECT_EQ(fresh.time().time(), played.time().time());
    EXPECT_EQ(fresh.time().frameCount(), played.time().frameCount());
    EXPECT_EQ(fresh.clock().reading(), played.clock().reading());
}

}  // namespace
