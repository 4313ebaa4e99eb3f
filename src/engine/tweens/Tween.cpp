/*
 * Keeps a tween's playhead and turns time into cycles, callbacks and the end of its life. Advance
 * adds the frame time and calls Render, which finds the cycle and the time in it; Seek shows that
 * through the virtual ShowCycle, and FinishAt handles the exact end. A sequence calls Render on
 * its parts directly. Requests to complete or restart made during rendering are only noted, and
 * AfterRender carries them out. The shared token outlives the tween, so its holders can still see
 * that it is dead.
 */
#include "engine/tweens/Tween.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Frame times are floats summed in double; a cycle this close to its end counts as ended,
// so that 30 frames of 1/60 s finish a 0.5 s tween on the 30th frame.
constexpr double kTimeEpsilon = 1e-6;
// Keeps the cycle index of an endless tween far from overflow.
constexpr double kMaxCycles = 1.0e9;

}  // namespace

Tween::Tween() : token_(std::make_shared<LifeToken>()) {}

Tween::~Tween() {
    token_->alive = false;
}

void Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless and is stored as -1; zero plays once.
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
}

void Tween::SetTarget(GameObject& target) {
    targetObject_ = &target;
    targetToken_ = target.lifeToken();
}

bool Tween::IsPlaying() const {
    const Tween& root = Root();
    return alive() && !root.paused_ && root.phase_ != Phase::Finished;
}

Tween& Tween::Root() {
    Tween* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

const Tween& Tween::Root() const {
    const Tween* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

int Tween::EffectiveLoops() const {
    return loops_ < 0 && parent_ != nullptr ? 1 : loops_;
}

int Tween::PlaysPerRun() const {
    int loops = std::max(EffectiveLoops(), 1);
    switch (loopType_) {
        case LoopType::Restart:
            return 1;
        case LoopType::Yoyo:
            // An even number of yoyo cycles ends back at the start values, an odd number at the
            // end values.
            return loops % 2;
        case LoopType::Incremental:
            return loops;
    }
    return 1;
}

int Tween::PlaysBefore(int cycle, int shift) const {
    // For 3 incremental loops, cycle 1 of run 2 gives 2 * 3 + 1 = 7 whole changes before it.
    return shift * PlaysPerRun() + (loopType_ == LoopType::Incremental ? cycle : 0);
}

double Tween::RunLength() const {
    return delay_ + CycleLength() * std::max(EffectiveLoops(), 1);
}

bool Tween::TargetsAlive() const {
    return targetAlive();
}

void Tween::MarkKilled() {
    token_->alive = false;
}

void Tween::ResetPlayhead() {
    phase_ = Phase::Idle;
    cycle_ = 0;
    shift_ = 0;
    // Below any real time, so the next Render counts as going forwards.
    lastLocal_ = -1.0;
}

void Tween::Kill(bool complete) {
    if (parent_ != nullptr || !alive()) {
        return;
    }
    if (complete) {
        if (rendering_) {
            completeRequested_ = true;
            // Both flags are set, so AfterRender completes first and kills after. A plain kill
            // needs no delay, as the rendering steps check alive() as they go.
            killRequested_ = true;
            return;
        }
        DoComplete();
    }
    MarkKilled();
}

void Tween::Complete() {
    if (parent_ != nullptr || !alive()) {
        return;
    }
    if (rendering_) {
        completeRequested_ = true;
        return;
    }
    DoComplete();
    AfterRender();
}

void Tween::Restart() {
    if (parent_ != nullptr || !alive()) {
        return;
    }
    if (rendering_) {
        restartRequested_ = true;
        return;
    }
    DoRestart();
}

void Tween::Advance(float deltaTime) {
    // Set even when no time passes; from here on no sequence accepts this tween and, if it is a
    // sequence, it takes no more parts.
    advanced_ = true;
    if (!TargetsAlive()) {
        MarkKilled();
        return;
    }
    position_ += static_cast<double>(deltaTime);
    rendering_ = true;
    Render(position_, 0, false);
    rendering_ = false;
    AfterRender();
}

void Tween::AfterRender() {
    // Requests made by callbacks while the tween was being shown, in a fixed order.
    while (alive()) {
        if (completeRequested_) {
            completeRequested_ = false;
            DoComplete();
        } else if (killRequested_) {
            killRequested_ = false;
            MarkKilled();
        } else if (restartRequested_) {
            // Handled before the auto-kill test below: a Restart from OnComplete leaves the
            // Finished phase, so the tween lives on.
            restartRequested_ = false;
            DoRestart();
        } else {
            break;
        }
    }
    if (alive() && phase_ == Phase::Finished && autoKill_) {
        MarkKilled();
    }
}

void Tween::DoComplete() {
    rendering_ = true;
    // Completing during the delay still has to read the start values, and the cycle length may
    // depend on them.
    EnsureBegun();
    if (alive()) {
        int loops = EffectiveLoops();
        // An endless tween has no last cycle, so it completes the one it is in.
        int cycle = loops > 0 ? loops - 1 : cycle_;
        position_ = std::max(position_, delay_ + CycleLength() * (cycle + 1));
        // Keeps a later Render from taking the jump ahead for a move backwards, which would
        // silence callbacks.
        lastLocal_ = position_;
        FinishAt(cycle, 0, false);
    }
    rendering_ = false;
}

void Tween::DoRestart() {
    // Without a Begin there are no start values to put back.
    if (begun_) {
        rendering_ = true;
        RewindToStart();
        rendering_ = false;
    }
    ResetPlayhead();
    position_ = 0.0;
    paused_ = false;
}

void Tween::EnsureBegun() {
    if (!begun_) {
        // Begin runs once in a tween's life, so a restart plays from the values first read.
        begun_ = true;
        Begin();
    }
}

void Tween::Render(double local, int shift, bool quiet) {
    quiet = quiet || local < lastLocal_;
    lastLocal_ = local;
    if (local < delay_) {
        // Moving back into the delay restores the start once. A tween still waiting writes nothing
        // and leaves the value to others.
        if (phase_ != Phase::Idle) {
            Seek(0, 0.0, shift, true);
            phase_ = Phase::Idle;
            shift_ = shift;
        }
        return;
    }
    EnsureBegun();
    if (!alive()) {
        return;
    }
    double length = CycleLength();
    int loops = EffectiveLoops();
    double play = local - delay_;
    // A cycle with next to no length finishes at once, even when endless, before the division
    // below.
    if (length <= kTimeEpsilon || (loops > 0 && play >= length * loops - kTimeEpsilon)) {
        FinishAt(std::max(loops, 1) - 1, shift, quiet);
        return;
    }
    int cycle = static_cast<int>(std::min(play / length, kMaxCycles));
    // With delay 1, cycles of 2 s and local 5.5, play is 4.5: cycle 2 at t = 0.5. The clamp
    // absorbs rounding at a cycle's edges.
    double t = std::clamp(play - cycle * length, 0.0, length);
    Seek(cycle, t, shift, quiet);
    phase_ = Phase::Playing;
    shift_ = shift;
    if (!quiet && alive()) {
        Fire(onUpdate_);
    }
}

void Tween::Seek(int cycle, double t, int shift, bool quiet) {
    if (cycle != cycle_ && NeedsEveryCycle()) {
        double length = CycleLength();
        if (cycle > cycle_) {
            // Going from cycle 0 to 2 shows the end of 0, all of 1, and then enters 2, so no
            // callback on the way is skipped.
            ShowCycle(cycle_, length, shift, quiet);
            for (int k = cycle_ + 1; k < cycle && alive(); ++k) {
                EnterCycle(k, true, shift);
                ShowCycle(k, length, shift, quiet);
            }
            EnterCycle(cycle, true, shift);
        } else {
            ShowCycle(cycle_, 0.0, shift, true);
            for (int k = cycle_ - 1; k > cycle && alive(); --k) {
                EnterCycle(k, false, shift);
                ShowCycle(k, 0.0, shift, true);
            }
            EnterCycle(cycle, false, shift);
        }
    }
    cycle_ = cycle;
    if (alive()) {
        ShowCycle(cycle, t, shift, quiet);
    }
}

void Tween::FinishAt(int cycle, int shift, bool quiet) {
    // Stops OnComplete from firing every frame after the end. A new shift is a new run and must be
    // shown.
    if (phase_ == Phase::Finished && shift_ == shift) {
        return;
    }
    Seek(cycle, CycleLength(), shift, quiet);
    // Set before the callbacks, so IsComplete is already true inside them.
    phase_ = Phase::Finished;
    shift_ = shift;
    if (quiet) {
        return;
    }
    if (alive()) {
        Fire(onUpdate_);
    }
    if (alive()) {
        Fire(onComplete_);
    }
}

void Tween::Fire(std::function<void()>& callback) {
    if (!callback) {
        return;
    }
    // Run a moved-out copy, so that the callback may replace itself while it runs.
    std::function<void()> running = std::move(callback);
    // A moved-from function has no guaranteed state; clearing it lets the test below tell whether
    // the callback set a new one.
    callback = nullptr;
    running();
    if (!callback) {
        callback = std::move(running);
    }
}

}  // namespace engine
