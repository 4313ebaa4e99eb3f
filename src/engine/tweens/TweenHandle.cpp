/*
 * Forwards calls to a tween that may already be gone. Each call asks the reference for the tween
 * anew and uses the pointer only within that call, since the tween can die between two calls.
 * Queries on a dead tween answer false or zero, and commands on it are dropped. Setters change the
 * tween itself, so every copy of a handle sees the same settings.
 */
#include "engine/tweens/TweenHandle.h"

#include "engine/tweens/Tween.h"

namespace engine {

TweenHandle::TweenHandle(Tween& tween) : tween_(&tween, tween.token()) {}

bool TweenHandle::IsPlaying() const {
    Tween* t = tween_.Get();
    return t != nullptr && t->IsPlaying();
}

// True only while the finished tween is still alive, so with auto-kill on, a tween that ended and
// died reads false here.
bool TweenHandle::IsComplete() const {
    Tween* t = tween_.Get();
    return t != nullptr && t->IsComplete();
}

// Zero also stands for a dead tween; IsActive() tells that from a tween of no length.
float TweenHandle::Duration() const {
    Tween* t = tween_.Get();
    return t != nullptr ? t->Duration() : 0.0f;
}

float TweenHandle::Elapsed() const {
    Tween* t = tween_.Get();
    return t != nullptr ? t->Elapsed() : 0.0f;
}

// Returns the handle even when the tween is dead, so a chain of setters runs through without
// checks.
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tween* t = tween_.Get()) {
        t->SetEase(ease);
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (Tween* t = tween_.Get()) {
        t->SetDelay(seconds);
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (Tween* t = tween_.Get()) {
        t->SetLoops(loops, type);
    }
    return *this;
}

TweenHandle& TweenHandle::SetSpeedBased(bool speedBased) {
    if (Tween* t = tween_.Get()) {
        t->SetSpeedBased(speedBased);
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
    if (Tween* t = tween_.Get()) {
        t->SetUnscaledTime(unscaled);
    }
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (Tween* t = tween_.Get()) {
        t->SetAutoKill(autoKill);
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(GameObject& target) {
    if (Tween* t = tween_.Get()) {
        t->SetTarget(target);
    }
    return *this;
}

// The callback is moved on only if the tween is alive; otherwise it is destroyed with the
// parameter.
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (Tween* t = tween_.Get()) {
        t->SetOnComplete(std::move(callback));
    }
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (Tween* t = tween_.Get()) {
        t->SetOnUpdate(std::move(callback));
    }
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (Tween* t = tween_.Get()) {
        t->Kill(complete);
    }
}

void TweenHandle::Complete() {
    if (Tween* t = tween_.Get()) {
        t->Complete();
    }
}

void TweenHandle::Pause() {
    if (Tween* t = tween_.Get()) {
        t->Pause();
    }
}

void TweenHandle::Play() {
    if (Tween* t = tween_.Get()) {
        t->Play();
    }
}

void TweenHandle::Restart() {
    if (Tween* t = tween_.Get()) {
        t->Restart();
    }
}

}  // namespace engine
