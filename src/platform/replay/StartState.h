#pragma once

#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/math/Rect.h"

namespace engine {
class Engine;
}

// The engine's state that a recording of play starts from, as the start scene is built on
// it: the random generator, game time, the clock's reading and the screen. At the start of a
// run it is a fresh engine's; a recording that starts in the middle of a run (the last
// minutes a development build keeps, from a match's start) takes it as it was there.
struct StartState {
    engine::Random::State random{};
    double time = 0.0;
    double unscaledTime = 0.0;
    int64_t frameCount = 0;
    float timeScale = 1.0f;
    engine::Clock::Reading clock;
    int screenWidth = 0;
    int screenHeight = 0;
    engine::Rect safeArea;

    bool operator==(const StartState&) const = default;

    static StartState Capture(engine::Engine& engine);
    // Puts the engine in this state; the clock stays at its reading until set again.
    void Restore(engine::Engine& engine) const;
};
