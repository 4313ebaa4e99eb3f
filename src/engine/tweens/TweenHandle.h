#pragma once

#include <functional>

#include "engine/core/LifeToken.h"
#include "engine/tweens/Ease.h"
#include "engine/tweens/LoopType.h"

namespace engine {

class GameObject;
class Tween;

// The game's checked handle to a tween. Every call on the handle of a dead tween (killed,
// completed, or gone with its target) does nothing, and IsActive() tells which it is.
// The setters chain and are meant for the frame the tween is made in:
//
//   moveTween = MoveTo(cam, target, animLength).SetEase(Ease::OutQuart);
//   FadeTo(door, 0.0f, doorSpeed).SetSpeedBased().SetEase(Ease::Linear).OnComplete(...);
//
// Defaults: ease `kDefaultEase` (out-quad), no delay, one loop, duration based, scaled
// game time, killed when it completes.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(Tween& tween);

    // Alive: not yet killed, completed (with auto-kill) or gone with its target.
    bool IsActive() const { return tween_.Get() != nullptr; }
    // Alive, not paused and not yet at its end.
    bool IsPlaying() const;
    bool IsComplete() const;
    // One cycle in seconds, and the seconds played so far (delay included).
    float Duration() const;
    float Elapsed() const;

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // `loops` cycles in all; -1 loops without end.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The duration given at creation is a speed in units per second instead.
    TweenHandle& SetSpeedBased(bool speedBased = true);
    // Plays on unscaled time, so it runs while the game is paused at time scale 0.
    TweenHandle& SetUnscaledTime(bool unscaled = true);
    // Off: the tween stays alive, complete, after its end (to Restart it later) until it
    // is killed or its target goes.
    TweenHandle& SetAutoKill(bool autoKill);
    // The object whose deactivation or destruction kills the tween. The helpers in
    // TweenTargets.h set it; set it on every getter/setter tween that touches an object.
    TweenHandle& SetTarget(GameObject& target);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);

    // Stops the tween where it is; with `complete`, jumps to the end first (end values,
    // OnComplete).
    void Kill(bool complete = false);
    // Jumps to the end: the end values are set exactly and OnComplete fires, once. An
    // endless tween ends its current cycle.
    void Complete();
    void Pause();
    void Play();
    // Plays again from the start values read when it first began, delay included.
    void Restart();

    // The tween itself, or null once it is dead.
    Tween* Get() const { return tween_.Get(); }

private:
    Ref<Tween> tween_;
};

}  // namespace engine
