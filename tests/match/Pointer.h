#pragma once

#include "engine/math/Vec2.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// A finger on the screen for tests: presses on interface elements through the engine's
// input, as the platform would. Queued events count from the next frame.
class Pointer {
public:
    // The centre of the element's rectangle on the screen; a test failure, and (0, 0), when
    // the element is not on a canvas.
    static engine::Vec2 CentreOf(const engine::GameObject& element);
    // Down and up on the element's centre within one frame.
    static void Tap(engine::Engine& engine, const engine::GameObject& element);
    static void Press(engine::Engine& engine, const engine::GameObject& element);
    static void Release(engine::Engine& engine, const engine::GameObject& element);
};
