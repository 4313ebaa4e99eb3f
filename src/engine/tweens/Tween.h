#pragma once

#include <functional>
#include <memory>

#include "engine/core/LifeToken.h"
#include "engine/tweens/Ease.h"
#include "engine/tweens/LoopType.h"

namespace engine {

class GameObject;

// One animation on the tween runner's timeline: a value tween, a shake or a sequence of
// them. The game holds a tween through a checked `TweenHandle`; the runner (`Tweens`)
// owns it and frees it after it has been killed.
//
// Timeline: the delay, then `loops` cycles of the cycle duration. A tween's start values
// are read when its delay is over. Once the last cycle ends the end value is set exactly,
// OnUpdate and then OnComplete fire, and the tween is killed (unless auto-kill is off).
// A tween inside a sequence is driven by the sequence: its own control calls, pause,
// unscaled-time and auto-kill settings are ignored, its endless loops count as one, and
// it dies with the sequence.
class Tween {
public:
    Tween();
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings. Meant for the frame the tween is made in; see TweenHandle.
    void SetEase(Ease ease) { ease_ = ease; }
    void SetDelay(float seconds) { delay_ = seconds > 0.0f ? seconds : 0.0f; }
    void SetLoops(int loops, LoopType type);
    void SetSpeedBased(bool speedBased) { speedBased_ = speedBased; }
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }
    void SetAutoKill(bool autoKill) { autoKill_ = autoKill; }
    void SetTarget(GameObject& target);
    void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
    void SetOnUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); }

    // Control of a tween that is not inside a sequence. Safe from the tween's own
    // callbacks: completing or restarting from inside one happens as the callback returns.
    void Kill(bool complete);
    void Complete();
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    void Restart();

    bool alive() const { return token_->alive; }
    bool IsPlaying() const;
    bool IsComplete() const { return Root().phase_ == Phase::Finished; }
    // One cycle, in seconds (for a speed-based tween known once it has begun).
    float Duration() const { return static_cast<float>(CycleLength()); }
    float Elapsed() const { return static_cast<float>(Root().position_); }

    // Used by the runner and by sequences.
    const std::shared_ptr<LifeToken>& token() const { return token_; }
    Tween* parent() const { return parent_; }
    bool paused() const { return paused_; }
    bool unscaled() const { return unscaled_; }
    bool advanced() const { return advanced_; }
    const GameObject* targetObject() const { return targetObject_; }
    // Moves the playhead of a tween that is not inside a sequence.
    void Advance(float deltaTime);
    // Kills the tween at the top of this one's sequence chain, and all its parts.
    void KillRoot() { Root().MarkKilled(); }
    // Shows the tween at `local` seconds into its timeline. `shift` counts the whole runs
    // of this tween played before (an incremental sequence around it adds them up);
    // `quiet` suppresses callbacks (rewinding, playing backwards).
    void Render(double local, int shift, bool quiet);
    // Delay plus all cycles (infinite loops count as one).
    double RunLength() const;
    // Called when the tween is put into a sequence: a speed-based tween fixes its
    // duration now, from the current value, since the sequence lays out its timeline.
    virtual void PrepareForSequence() {}
    void SetParent(Tween& parent) { parent_ = &parent; }
    bool begun() const { return begun_; }
    // Puts every value back to where it was when the tween first began.
    virtual void RewindToStart() = 0;
    // Whether every object this tween (and any part of it) animates is still alive.
    virtual bool TargetsAlive() const;
    // Marks this tween and all its parts dead; the runner frees them after its step.
    virtual void MarkKilled();
    // Forgets where the playhead was (the start values read are kept).
    virtual void ResetPlayhead();

protected:
    enum class Phase { Idle, Playing, Finished };

    // Reads the start values (and, speed based, works out the cycle duration).
    virtual void Begin() = 0;
    virtual double CycleLength() const = 0;
    // Puts the content at time t of cycle `cycle` (0 <= t <= cycle length; the length
    // itself is the cycle's exact end).
    virtual void ShowCycle(int cycle, double t, int shift, bool quiet) = 0;
    // Called as the playhead crosses into `cycle`, from its start or from its end.
    virtual void EnterCycle(int /*cycle*/, bool /*fromStart*/, int /*shift*/) {}
    // Whether the content must pass through every cycle it crosses (a sequence's
    // callbacks and rewinds) or may jump straight to the last one.
    virtual bool NeedsEveryCycle() const { return false; }

    // Whether the content of `cycle` plays backwards (odd cycles of a yoyo).
    bool Reversed(int cycle) const { return loopType_ == LoopType::Yoyo && cycle % 2 == 1; }
    // Start-to-end changes one run adds up to, in cycles: 1 for restart, 0 or 1 for yoyo,
    // the number of loops for incremental.
    int PlaysPerRun() const;
    // Cycles of content played before `cycle` of run number `shift`, as an incremental
    // count of whole changes.
    int PlaysBefore(int cycle, int shift) const;
    int EffectiveLoops() const;
    bool speedBased() const { return speedBased_; }
    LoopType loopType() const { return loopType_; }
    Ease ease() const { return ease_; }
    bool targetAlive() const { return !targetToken_ || targetToken_->alive; }
    Tween& Root();
    const Tween& Root() const;

private:
    void EnsureBegun();
    void Seek(int cycle, double t, int shift, bool quiet);
    void FinishAt(int cycle, int shift, bool quiet);
    void DoComplete();
    void DoRestart();
    void AfterRender();
    static void Fire(std::function<void()>& callback);

    std::shared_ptr<LifeToken> token_;
    GameObject* targetObject_ = nullptr;
    std::shared_ptr<LifeToken> targetToken_;
    Tween* parent_ = nullptr;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;

    Ease ease_ = kDefaultEase;
    LoopType loopType_ = LoopType::Restart;
    float delay_ = 0.0f;
    int loops_ = 1;
    bool speedBased_ = false;
    bool unscaled_ = false;
    bool autoKill_ = true;
    bool paused_ = false;

    double position_ = 0.0;
    double lastLocal_ = -1.0;
    int cycle_ = 0;
    int shift_ = 0;
    Phase phase_ = Phase::Idle;
    bool begun_ = false;
    bool advanced_ = false;
    bool rendering_ = false;
    bool completeRequested_ = false;
    bool killRequested_ = false;
    bool restartRequested_ = false;
};

}  // namespace engine
