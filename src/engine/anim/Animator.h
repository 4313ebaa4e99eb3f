#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Events.h"
#include "engine/core/FrameTicker.h"
#include "engine/core/LifeToken.h"

namespace engine {

class GameObject;

// Plays an `AnimatorController` on its object: keeps the parameter values, the current state
// of each layer and its normalised time (0 at the state's start, 1 after one pass; it keeps
// counting past 1, so its whole part is the number of passes done), applies the states'
// property tracks, fires their events and follows their transitions.
//
// The engine advances animators once per frame after LateUpdate, with game time (so they
// stand still at time scale 0) unless `SetUpdateUnscaled(true)`, which UI animations that
// must run while the game is paused use. One frame of a layer:
//   1. the first transition whose conditions hold (any-state transitions first, then the
//      current state's, each list in order) is taken; the triggers it tests are consumed and
//      the destination starts at the transition's offset; at most one transition a frame;
//   2. the state's normalised time advances by frame time x speed / length; every event
//      whose time was reached fires once per pass (a looping state fires its events again on
//      every pass, a state entered fires its events at its start time); a non-looping state
//      that reaches its end raises OnStateEnd once and holds its last pose. A frame fires the
//      passes it covers up to `maxPassesFiredPerFrame`: of a longer one (a stall, a huge
//      frame time) the rest of the pass it started in and the last passes fire and those
//      between are skipped, so a frame costs the same however many passes it spans, and the
//      state lands on the phase the whole time gives;
//   3. the property tracks are applied at the new time; with the engine's reduced motion
//      (Presentation) the position, scale and rotation tracks stand at rest instead: at the
//      end of a state that plays once, at the start of a looping one.
// Becoming enabled starts over: parameters at their defaults, every layer in its default
// state at time 0 (values set while the object was inactive are not kept).
class Animator final : public Component, public FrameTicker {
public:
    struct StateInfo {
        int layer = 0;
        std::string name;      // "Idle"
        std::string fullPath;  // "Base Layer.Idle"
        float normalizedTime = 0.0f;
        float length = 0.0f;  // seconds of one pass at speed 1
        float speed = 1.0f;
        bool loop = false;

        // Whether this is the state with this name or full path.
        bool IsName(std::string_view stateName) const;
    };

    // The most passes of a looping state whose events one frame fires.
    static constexpr int maxPassesFiredPerFrame = 4;

    Animator() = default;
    // Makes room for the controller's layers and parameters at once, so that the first
    // enable (a pooled or hidden object shown later) allocates nothing.
    explicit Animator(const AnimatorController& controller);

    // The definition played; it must outlive the animator. Setting it starts over.
    void SetController(const AnimatorController* controller);
    const AnimatorController* controller() const { return controller_; }

    bool updateUnscaled() const { return updateUnscaled_; }
    void SetUpdateUnscaled(bool unscaled) { updateUnscaled_ = unscaled; }

    // Parameters by name. A name the controller does not have, or of another type, writes a
    // warning to the log and changes nothing (getters then answer false or 0).
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    // A trigger stays set until a transition that tests it is taken, or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // Jumps to a state of a layer at a normalised time, at once (the tracks are applied
    // now; events from that time on fire as the state advances).
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);

    int layerCount() const { return static_cast<int>(layers_.size()); }
    // The current state of a layer; an empty record without a controller or for a layer
    // that does not exist.
    StateInfo GetCurrentState(int layer = 0) const;
    // Whether the layer's current state has this name or full path.
    bool IsInState(std::string_view stateName, int layer = 0) const;

    // An event of a state's timeline was reached: its name.
    Events<std::string_view>& OnAnimationEvent() { return onAnimationEvent_; }
    // A non-looping state reached its end (normalised time 1).
    Events<const StateInfo&>& OnStateEnd() { return onStateEnd_; }

    void OnEnable() override;
    void OnDisable() override;
    void Tick(float deltaTime, float unscaledDeltaTime) override;

private:
    struct LayerRuntime {
        int state = 0;
        // The normalised time is passOffset + time. A looping state moves its whole passes
        // into passOffset once they grow many, so that `time` keeps the phase precise.
        double passOffset = 0.0;
        double time = 0.0;
        // Events at the state's start time are still to fire.
        bool startPending = true;
        bool endRaised = false;
        // No transition of the state could be taken when last tested, and none waits for an
        // exit time: nothing is taken until a parameter changes or another state is entered.
        bool transitionsSettled = false;
        // The state has a transition (its own or any state's) that waits for an exit time.
        bool waitsForExitTime = false;
        // Changes whenever the state is entered, so that a handler that changes the state
        // stops the old state's remaining events.
        uint64_t entry = 0;
        std::vector<Ref<GameObject>> targets;  // one per track of the state

        double NormalizedTime() const { return passOffset + time; }
        void KeepPhasePrecise();
    };

    // Room for the controller's layers, parameters and each layer's largest state.
    void Reserve();
    void Rebind();
    // Whether the runtime matches the controller (it does not before the first enable).
    bool Bound() const;
    void BindIfNeeded();
    void Enter(int layer, int state, float normalizedTime);
    void TakeTransition(int layer);
    // Changes a parameter's value; every layer then tests its transitions again.
    void SetValue(size_t index, float value);
    bool Holds(const AnimatorController::Transition& transition, const LayerRuntime& run) const;
    void Advance(int layer, float deltaTime);
    // A looping state's advance by `step` normalised time.
    void AdvanceLoop(int layer, double step);
    // Fires the events between two normalised times of one pass; false when a handler
    // changed the state or switched the animator off.
    bool FireEvents(int layer, double from, double to, bool fromInclusive);
    void ApplyTracks(int layer);
    // The tracks at `time` within the pass (0 to 1).
    void ApplyTracks(int layer, double time);
    bool Running(int layer, uint64_t entry) const;
    const AnimatorController::State& CurrentState(int layer) const;

    // The parameter's index, or none after a warning naming the operation.
    std::optional<int> CheckedParameter(std::string_view name,
                                        AnimatorController::ParameterType type,
                                        const char* operation) const;
    void Set(std::string_view name, AnimatorController::ParameterType type, const char* operation,
             float value);
    float Get(std::string_view name, AnimatorController::ParameterType type,
              const char* operation) const;
    void Warn(const std::string& message) const;

    const AnimatorController* controller_ = nullptr;
    bool updateUnscaled_ = false;
    bool ticking_ = false;
    // The layers were entered for the controller.
    bool bound_ = false;
    uint64_t entries_ = 0;
    std::vector<float> values_;
    std::vector<LayerRuntime> layers_;
    std::vector<std::string> warnedTargets_;
    Events<std::string_view> onAnimationEvent_;
    Events<const StateInfo&> onStateEnd_;
};

}  // namespace engine
