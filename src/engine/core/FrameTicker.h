#pragma once

namespace engine {

// Something the engine advances once per frame at a fixed point after LateUpdate
// (animators, then particles). Components register while enabled.
class FrameTicker {
public:
    virtual ~FrameTicker() = default;
    virtual void Tick(float deltaTime, float unscaledDeltaTime) = 0;
};

enum class TickPhase { Animators, Particles };

}  // namespace engine
