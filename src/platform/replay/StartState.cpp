/*
 * Copies the engine's random state, times, clock reading and screen into a plain value and puts
 * them back. Capture and Restore must cover the same fields: one handled by Capture alone would be
 * recorded but never take effect in a replay.
 */
#include "platform/replay/StartState.h"

#include "engine/core/Engine.h"

StartState StartState::Capture(engine::Engine& engine) {
    StartState state;
    state.random = engine.random().state();
    state.time = engine.time().timePrecise();
    state.unscaledTime = engine.time().unscaledTimePrecise();
    state.frameCount = engine.time().frameCount();
    state.timeScale = engine.time().timeScale();
    state.clock = engine.clock().reading();
    state.screenWidth = engine.screen().width();
    state.screenHeight = engine.screen().height();
    state.safeArea = engine.screen().safeArea();
    return state;
}

void StartState::Restore(engine::Engine& engine) const {
    engine.random().SetState(random);
    engine.time().Restore(time, unscaledTime, frameCount, timeScale);
    engine.clock().Set(clock);
    engine.screen().SetSize(screenWidth, screenHeight);
    engine.screen().SetSafeArea(safeArea);
}
