/*
 * Runs a controller's states on a game object. Rebind fills values_ with the parameter defaults
 * and enters each layer's default state; Enter resolves the track targets, resets the layer's
 * clock and poses the object at once. Each Tick then takes a layer through TakeTransition and
 * Advance, which moves the time, applies the tracks and only then fires events. Handlers and
 * tracks can switch the animator off or change its state in the middle of this, so the code
 * compares a layer's entry number through Running before it goes on. The controller is only read;
 * what changes lives in values_ and layers_.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/anim/AnimatorAlpha.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

using Controller = AnimatorController;

// Past this many passes a looping state's whole passes move out of the time it counts from,
// long before a double's fraction bits run short.
constexpr double rebasePasses = 1048576.0;

// Gives the track's value at a time within the pass. The track needs at least one key, and the
// keys must be in ascending time. Outside the keys the first or last value holds. Between them it
// interpolates linearly: with 10 at 0.2 and 30 at 0.6, time 0.3 gives t = 0.25 and the value 15.
std::array<float, 3> Sample(const Controller::Track& track, double time) {
    const std::vector<Controller::Key>& keys = track.keys;
    auto value = [](const Controller::Key& key) {
        return std::array<float, 3>{key.value[0], key.value[1], key.value[2]};
    };
    if (time <= keys.front().time) {
        return value(keys.front());
    }
    if (time >= keys.back().time) {
        return value(keys.back());
    }
    // The time now lies strictly between the first and last key, so the search stops inside the
    // list. Of several keys at one time it passes them all, so b is later than a and the division
    // below is not by zero.
    size_t next = 1;
    while (keys[next].time <= time) {
        ++next;
    }
    const Controller::Key& a = keys[next - 1];
    const Controller::Key& b = keys[next];
    // A switch has no values in between: it keeps the earlier key's value until the moment the
    // next key is reached.
    if (track.property == Controller::TrackProperty::Active) {
        return value(a);
    }
    float t = static_cast<float>((time - a.time) / (b.time - a.time));
    return {a.value[0] + (b.value[0] - a.value[0]) * t, a.value[1] + (b.value[1] - a.value[1]) * t,
            a.value[2] + (b.value[2] - a.value[2]) * t};
}

// A track that moves, grows or turns its target (not a fade or a switch).
bool Moves(const Controller::Track& track) {
    return track.property == Controller::TrackProperty::LocalPosition ||
           track.property == Controller::TrackProperty::LocalScale ||
           track.property == Controller::TrackProperty::LocalRotation;
}

// Alpha and Active use only the first of the three numbers, and for Active anything but 0 means
// on.
void Apply(const Controller::Track& track, GameObject& target, const std::array<float, 3>& v) {
    switch (track.property) {
        case Controller::TrackProperty::LocalPosition:
            target.transform().SetLocalPosition({v[0], v[1], v[2]});
            break;
        case Controller::TrackProperty::LocalScale:
            target.transform().SetLocalScale({v[0], v[1], v[2]});
            break;
        case Controller::TrackProperty::LocalRotation:
            target.transform().SetLocalEulerAngles({v[0], v[1], v[2]});
            break;
        case Controller::TrackProperty::Alpha:
            AnimatorAlpha::Apply(target, v[0]);
            break;
        case Controller::TrackProperty::Active:
            target.SetActive(v[0] != 0.0f);
            break;
    }
}

}  // namespace

// The empty record GetCurrentState returns for a missing layer matches nothing, not even an empty
// name.
bool Animator::StateInfo::IsName(std::string_view stateName) const {
    return !name.empty() && (stateName == name || stateName == fullPath);
}

// Only makes room. bound_ stays false, so getters answer the defaults until Rebind enters the
// states, on enable or at the first Play or successful Set.
Animator::Animator(const AnimatorController& controller) : controller_(&controller) {
    Reserve();
}

void Animator::SetController(const AnimatorController* controller) {
    controller_ = controller;
    Rebind();
}

// ticking_ keeps the animator registered at most once, and OnDisable removes it only if it was
// added. Rebind runs on every enable, which is what discards values set while disabled.
void Animator::OnEnable() {
    if (!ticking_) {
        engine().AddTicker(TickPhase::Animators, *this);
        ticking_ = true;
    }
    Rebind();
}

void Animator::OnDisable() {
    if (ticking_) {
        engine().RemoveTicker(TickPhase::Animators, *this);
        ticking_ = false;
    }
}

// Needs a controller. Room for the layer's largest track list means Enter can refill targets for
// any of its states without growing the vector.
void Animator::Reserve() {
    values_.reserve(controller_->parameters().size());
    layers_.resize(controller_->layers().size());
    for (size_t i = 0; i < layers_.size(); ++i) {
        size_t mostTracks = 0;
        for (const Controller::State& state : controller_->layers()[i].states) {
            mostTracks = std::max(mostTracks, state.tracks.size());
        }
        layers_[i].targets.reserve(mostTracks);
    }
}

// Values are stored in the order of the controller's parameters, because conditions and the
// checked setters address them by that index. entries_ is not reset here, so code interrupted by a
// rebind still sees a different entry number and stops.
void Animator::Rebind() {
    values_.clear();
    bound_ = false;
    if (controller_ == nullptr) {
        layers_.clear();
        return;
    }
    // The layers keep their storage and are entered afresh: an animator switched on again
    // binds without allocating, and entering states later allocates nothing either.
    Reserve();
    for (const Controller::Parameter& parameter : controller_->parameters()) {
        values_.push_back(parameter.defaultValue);
    }
    bound_ = true;
    // Layers are entered in ascending order, so where two of them animate the same property of one
    // object, the later layer's pose is the one left standing.
    for (size_t i = 0; i < layers_.size(); ++i) {
        Enter(static_cast<int>(i), controller_->layers()[i].defaultState, 0.0f);
    }
}

bool Animator::Bound() const {
    return controller_ != nullptr && bound_;
}

// Lets Play and the setters work before the first enable, when layers_ may have its size but no
// state has been entered.
void Animator::BindIfNeeded() {
    if (controller_ != nullptr && !Bound()) {
        Rebind();
    }
}

const AnimatorController::State& Animator::CurrentState(int layer) const {
    const Controller::Layer& definition = controller_->layers()[static_cast<size_t>(layer)];
    return definition.states[static_cast<size_t>(layers_[static_cast<size_t>(layer)].state)];
}

// Makes a state current and shows its first pose immediately. It serves transitions, Play and
// Rebind alike, and entering the state that is already current restarts it.
void Animator::Enter(int layer, int state, float normalizedTime) {
    LayerRuntime& run = layers_[static_cast<size_t>(layer)];
    run.state = state;
    run.passOffset = 0.0;
    run.time = normalizedTime;
    // Makes the next advance include its starting point, so an event exactly at the entry time
    // fires instead of being taken as already passed.
    run.startPending = true;
    run.endRaised = false;
    run.entry = ++entries_;
    run.targets.clear();
    const Controller::State& definition = CurrentState(layer);
    run.transitionsSettled = false;
    auto waits = [](const Controller::Transition& transition) {
        return transition.exitTime.has_value();
    };
    const auto& anyState = controller_->layers()[static_cast<size_t>(layer)].anyStateTransitions;
    // Both lists count, since TakeTransition tests both. Missing one would let the layer settle
    // while a transition could still come due through time alone.
    run.waitsForExitTime =
        std::any_of(anyState.begin(), anyState.end(), waits) ||
        std::any_of(definition.transitions.begin(), definition.transitions.end(), waits);
    if (definition.loop) {
        run.KeepPhasePrecise();
    }
    // Targets are looked up once per entry, an empty path meaning the animator's own object. An
    // object added later under a missing path is picked up only when a state is entered again.
    for (const Controller::Track& track : definition.tracks) {
        GameObject* target = track.target.empty() ? &gameObject() : gameObject().Find(track.target);
        if (target == nullptr) {
            std::string what = definition.name + "/" + track.target;
            // Remembers state and path together, so a state entered many times warns once for each
            // missing target.
            if (std::find(warnedTargets_.begin(), warnedTargets_.end(), what) ==
                warnedTargets_.end()) {
                warnedTargets_.push_back(what);
                Warn("state \"" + definition.name + "\" of \"" + controller_->name() +
                     "\" animates \"" + track.target + "\", which is not there");
            }
        }
        // A missing target still takes a place, because ApplyTracks pairs tracks and targets by
        // index.
        run.targets.push_back(target != nullptr ? target->ref() : Ref<GameObject>{});
    }
    ApplyTracks(layer);
}

// Tells whether the entry a caller started with is still the one playing. The layer bound comes
// before the lookup because a handler may have set a controller with fewer layers, or none.
bool Animator::Running(int layer, uint64_t entry) const {
    return IsActiveAndEnabled() && static_cast<size_t>(layer) < layers_.size() &&
           layers_[static_cast<size_t>(layer)].entry == entry;
}

void Animator::Tick(float deltaTime, float unscaledDeltaTime) {
    float step = updateUnscaled_ ? unscaledDeltaTime : deltaTime;
    // Bound and the layer count are read again for every layer, as events raised by the previous
    // one may have replaced the controller.
    for (int layer = 0; Bound() && layer < layerCount(); ++layer) {
        if (!IsActiveAndEnabled()) {
            return;
        }
        TakeTransition(layer);
        // The transition may have entered a state whose Active track switched this object off, so
        // the conditions are tested again before time moves.
        if (IsActiveAndEnabled() && Bound()) {
            Advance(layer, step);
        }
    }
}

// All conditions must hold; a transition without conditions needs only its exit time, if it has
// one. The exit time is compared with the total count of passes, not the phase: 2.5 waits until
// two and a half passes are done, and stays fulfilled afterwards.
bool Animator::Holds(const AnimatorController::Transition& transition,
                     const LayerRuntime& run) const {
    if (transition.exitTime && run.NormalizedTime() < *transition.exitTime) {
        return false;
    }
    for (const Controller::Condition& condition : transition.conditions) {
        float value = values_[static_cast<size_t>(condition.parameter)];
        bool holds = false;
        switch (condition.mode) {
            case Controller::ConditionMode::True:
                holds = value != 0.0f;
                break;
            case Controller::ConditionMode::False:
                holds = value == 0.0f;
                break;
            case Controller::ConditionMode::Greater:
                holds = value > condition.threshold;
                break;
            case Controller::ConditionMode::Less:
                holds = value < condition.threshold;
                break;
            case Controller::ConditionMode::Equals:
                holds = value == condition.threshold;
                break;
            case Controller::ConditionMode::NotEqual:
                holds = value != condition.threshold;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Picks the first transition that holds, any-state ones before the state's own, and enters its
// destination. The time is not advanced here, so exit times are judged by where the previous frame
// ended.
void Animator::TakeTransition(int layer) {
    LayerRuntime& run = layers_[static_cast<size_t>(layer)];
    // What the conditions test changes only through the parameters and the state, so most
    // frames of most animators have nothing to test.
    if (run.transitionsSettled) {
        return;
    }
    const Controller::Transition* chosen = nullptr;
    for (const Controller::Transition& transition :
         controller_->layers()[static_cast<size_t>(layer)].anyStateTransitions) {
        // Without the destination test, an any-state transition whose conditions stay true would
        // restart its own state every frame.
        if (transition.destination != run.state && Holds(transition, run)) {
            chosen = &transition;
            break;
        }
    }
    for (const Controller::Transition& transition : CurrentState(layer).transitions) {
        if (chosen == nullptr && Holds(transition, run)) {
            chosen = &transition;
        }
    }
    if (chosen == nullptr) {
        // Passing time alone can fulfil an exit time, so a layer with such a transition has to be
        // tested every frame.
        run.transitionsSettled = !run.waitsForExitTime;
        return;
    }
    // Triggers are cleared before the next layer is looked at, so when two layers test the same
    // trigger in one frame, the lower layer takes it and the higher one finds it unset.
    for (const Controller::Condition& condition : chosen->conditions) {
        const auto& parameter = controller_->parameters()[static_cast<size_t>(condition.parameter)];
        if (parameter.type == Controller::ParameterType::Trigger) {
            SetValue(static_cast<size_t>(condition.parameter), 0.0f);
        }
    }
    Enter(layer, chosen->destination, chosen->offset);
}

// Writing the value a parameter already has leaves the layers settled, so game code can set the
// same value each frame without causing new tests.
void Animator::SetValue(size_t index, float value) {
    bool changed = values_[index] != value;
    values_[index] = value;
    if (changed) {
        for (LayerRuntime& run : layers_) {
            run.transitionsSettled = false;
        }
    }
}

// Turns seconds into passes: 0.1 s at speed 2 in a state of length 0.5 is a step of 0.4. Looping
// states go on in AdvanceLoop; the rest of this method plays a state once.
void Animator::Advance(int layer, float deltaTime) {
    LayerRuntime& run = layers_[static_cast<size_t>(layer)];
    const Controller::State& state = CurrentState(layer);
    double step = static_cast<double>(deltaTime) * state.speed / state.length;
    // A length of 0 with no time passed is 0 / 0. Left as NaN it would spoil the layer's time for
    // good; as 0 the state stands still.
    if (std::isnan(step)) {
        step = 0.0;
    }
    if (state.loop) {
        AdvanceLoop(layer, step);
        return;
    }
    const uint64_t entry = run.entry;
    const double from = run.time;
    const double to = from + step;
    const bool fromInclusive = run.startPending;
    // The new time is stored before tracks and events run, so handlers read the current time, and
    // a state they enter is not overwritten afterwards.
    run.time = to;
    run.startPending = false;
    ApplyTracks(layer);
    if (!Running(layer, entry)) {
        return;
    }
    // Events stop at 1 although the time runs on: from 0.7 with a step of 0.4 the range is above
    // 0.7 up to 1.0, and the next frame starts at 1.1 and fires none.
    if (from <= 1.0 && !FireEvents(layer, from, std::min(to, 1.0), fromInclusive)) {
        return;
    }
    // The flag is set before the raise. A handler may enter a state, which clears it for the new
    // entry, and setting it afterwards would mark that new state as ended.
    if (to >= 1.0 && !layers_[static_cast<size_t>(layer)].endRaised) {
        layers_[static_cast<size_t>(layer)].endRaised = true;
        // The state's texts are built only for someone who listens: most animators' states
        // end unheard, many times a second.
        if (onStateEnd_.SubscriberCount() > 0) {
            onStateEnd_.Raise(GetCurrentState(layer));
        }
    }
}

// Short steps walk through each pass they touch; long ones fire a fixed selection of passes and
// compute the phase separately.
void Animator::AdvanceLoop(int layer, double step) {
    LayerRuntime& run = layers_[static_cast<size_t>(layer)];
    const uint64_t entry = run.entry;
    const double from = run.time;
    const double first = std::floor(from);
    const bool fromInclusive = run.startPending;
    run.startPending = false;
    // A step of at most 3 touches at most 4 passes: from 0.5 to 3.5 these are passes 0, 1, 2 and
    // 3.
    if (step <= maxPassesFiredPerFrame - 1) {
        // Every pass the frame touches fires.
        const double to = from + step;
        const double last = std::floor(to);
        run.time = to;
        ApplyTracks(layer, to - last);
        if (!Running(layer, entry)) {
            return;
        }
        // Most looping states (a walk, a glow) have tracks and no events.
        const bool hasEvents = !CurrentState(layer).events.empty();
        // From 0.8 to 1.3, pass 0 fires above 0.8 up to 1.0 and pass 1 from 0 up to 0.3. Later
        // passes include their start, so an event at 0 fires on the wrap. If a frame ends exactly
        // on a whole number, that event fires then, and the next frame excludes it.
        for (double pass = first; hasEvents && pass <= last; pass += 1.0) {
            double low = pass == first ? from - pass : 0.0;
            double high = pass == last ? to - pass : 1.0;
            if (!FireEvents(layer, low, high, pass != first || fromInclusive)) {
                return;
            }
        }
        layers_[static_cast<size_t>(layer)].KeepPhasePrecise();
        return;
    }
    // Too many passes to fire them all: the phase is worked out from the step's own whole
    // and fractional parts, which adding the step to the time would swamp.
    const double wholeSteps =
        std::isinf(step) ? std::numeric_limits<double>::max() : std::floor(step);
    const double fromPhase = from - first;
    double toPhase = fromPhase + (std::isinf(step) ? 0.0 : step - wholeSteps);
    double crossed = wholeSteps;
    // From 2.75 with a step of 10.5, the phase 0.75 + 0.5 = 1.25 becomes 0.25 and 11 passes are
    // crossed. passOffset grows by 2 + 11 = 13, and 13.25 is the same total.
    if (toPhase >= 1.0) {
        toPhase -= 1.0;
        crossed += 1.0;
    }
    run.passOffset += first + crossed;
    run.time = toPhase;
    ApplyTracks(layer);
    if (!Running(layer, entry) || !FireEvents(layer, fromPhase, 1.0, fromInclusive)) {
        return;
    }
    // Two whole passes fire here; with the rest of the first pass before and the part of the last
    // one after, that makes the 4 of maxPassesFiredPerFrame.
    for (int pass = 2; pass < maxPassesFiredPerFrame; ++pass) {
        if (!FireEvents(layer, 0.0, 1.0, true)) {
            return;
        }
    }
    FireEvents(layer, 0.0, toPhase, true);
}

void Animator::LayerRuntime::KeepPhasePrecise() {
    if (time >= rebasePasses) {
        double whole = std::floor(time);
        passOffset += whole;
        time -= whole;
    }
}

// Raises events in the order the state lists them. The end is included and the start normally is
// not, so an event on the border of two frames fires once, in the earlier one.
bool Animator::FireEvents(int layer, double from, double to, bool fromInclusive) {
    const Controller::State& state = CurrentState(layer);
    const uint64_t entry = layers_[static_cast<size_t>(layer)].entry;
    for (const Controller::Event& event : state.events) {
        bool reached = fromInclusive ? event.time >= from : event.time > from;
        if (reached && event.time <= to) {
            onAnimationEvent_.Raise(event.name);
            // The handler may have played another state, set a controller or disabled the object;
            // the remaining events belong to the old entry and are dropped.
            if (!Running(layer, entry)) {
                return false;
            }
        }
    }
    return true;
}

// Reduces the running time to a place within one pass: 2.3 becomes 0.3 in a looping state and 1.0,
// the last pose, in one that plays once.
void Animator::ApplyTracks(int layer) {
    const LayerRuntime& run = layers_[static_cast<size_t>(layer)];
    ApplyTracks(layer, CurrentState(layer).loop ? run.time - std::floor(run.time)
                                                : std::min(run.time, 1.0));
}

void Animator::ApplyTracks(int layer, double time) {
    const Controller::State& state = CurrentState(layer);
    const std::vector<Ref<GameObject>>& targets = layers_[static_cast<size_t>(layer)].targets;
    const size_t count = std::min(state.tracks.size(), targets.size());
    if (count == 0) {
        return;
    }
    // Reduced motion: what moves, grows or turns stands at rest (where a state that plays once
    // ends, where a looping one starts), while fades and switches play as ever.
    double restTime = state.loop ? 0.0 : 1.0;
    // Asked on every call, so a changed setting takes effect the next time tracks are applied,
    // without entering the state again.
    bool still = engine().presentation().reducedMotion();
    for (size_t i = 0; i < count; ++i) {
        // A track whose target is not there is skipped, and the others still play.
        if (GameObject* target = targets[i].Get()) {
            const Controller::Track& track = state.tracks[i];
            Apply(track, *target, Sample(track, still && Moves(track) ? restTime : time));
        }
    }
}

// Binding comes first, because the layer check relies on the controller's layers being set up and
// a later Rebind would replace the state entered here. Without a controller the warning speaks of
// a missing layer too. A negative time starts at 0.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    BindIfNeeded();
    if (!Bound() || layer < 0 || layer >= layerCount()) {
        Warn("Play(\"" + std::string(stateName) + "\"): no layer " + std::to_string(layer));
        return;
    }
    std::optional<int> state = controller_->FindState(layer, stateName);
    if (!state) {
        Warn("Play: no state \"" + std::string(stateName) + "\" in layer \"" +
             controller_->layers()[static_cast<size_t>(layer)].name + "\" of \"" +
             controller_->name() + "\"");
        return;
    }
    Enter(layer, *state, std::max(normalizedTime, 0.0f));
}

// Before binding it reports the layer's default state at time 0. The normalised time includes
// whole passes, so for a looping state it can be far above 1.
Animator::StateInfo Animator::GetCurrentState(int layer) const {
    StateInfo info;
    info.layer = layer;
    if (controller_ == nullptr || layer < 0 ||
        static_cast<size_t>(layer) >= controller_->layers().size()) {
        return info;
    }
    const Controller::Layer& definition = controller_->layers()[static_cast<size_t>(layer)];
    int stateIndex = definition.defaultState;
    if (Bound()) {
        stateIndex = layers_[static_cast<size_t>(layer)].state;
        info.normalizedTime =
            static_cast<float>(layers_[static_cast<size_t>(layer)].NormalizedTime());
    }
    const Controller::State& state = definition.states[static_cast<size_t>(stateIndex)];
    info.name = state.name;
    info.fullPath = definition.name + "." + state.name;
    info.length = state.length;
    info.speed = state.speed;
    info.loop = state.loop;
    return info;
}

// Answers as IsName would on the current record. For the path, the length is compared first: "Base
// Layer.Idle" must have 10 + 1 + 4 = 15 characters, which also keeps the look at the dot within
// the text.
bool Animator::IsInState(std::string_view stateName, int layer) const {
    // Compared in place: game code asks this every frame, so it must not build the texts
    // GetCurrentState hands out.
    if (controller_ == nullptr || layer < 0 ||
        static_cast<size_t>(layer) >= controller_->layers().size()) {
        return false;
    }
    const Controller::Layer& definition = controller_->layers()[static_cast<size_t>(layer)];
    int stateIndex = Bound() ? layers_[static_cast<size_t>(layer)].state : definition.defaultState;
    const std::string& name = definition.states[static_cast<size_t>(stateIndex)].name;
    if (name.empty()) {
        return false;
    }
    if (stateName == name) {
        return true;
    }
    // "Layer.State", the full path.
    return stateName.size() == definition.name.size() + 1 + name.size() &&
           stateName.substr(0, definition.name.size()) == definition.name &&
           stateName[definition.name.size()] == '.' &&
           stateName.substr(definition.name.size() + 1) == name;
}

// The type must match exactly: an Int parameter is refused by SetFloat, and a Trigger by SetBool.
std::optional<int> Animator::CheckedParameter(std::string_view name,
                                              AnimatorController::ParameterType type,
                                              const char* operation) const {
    if (controller_ == nullptr) {
        Warn(std::string(operation) + "(\"" + std::string(name) + "\"): no controller");
        return std::nullopt;
    }
    std::optional<int> index = controller_->FindParameter(name);
    if (!index) {
        Warn(std::string(operation) + ": no parameter \"" + std::string(name) + "\" in \"" +
             controller_->name() + "\"");
        return std::nullopt;
    }
    Controller::ParameterType actual = controller_->parameters()[static_cast<size_t>(*index)].type;
    if (actual != type) {
        Warn(std::string(operation) + ": parameter \"" + std::string(name) + "\" is of type " +
             Controller::TypeName(actual) + ", not " + Controller::TypeName(type));
        return std::nullopt;
    }
    return index;
}

// A refused name returns before binding, so it enters no state. Binding has to precede the write,
// since Rebind would reset the value to its default.
void Animator::Set(std::string_view name, AnimatorController::ParameterType type,
                   const char* operation, float value) {
    std::optional<int> index = CheckedParameter(name, type, operation);
    if (!index) {
        return;
    }
    BindIfNeeded();
    SetValue(static_cast<size_t>(*index), value);
}

// Being const, it cannot bind, so it reads the default that binding would store.
float Animator::Get(std::string_view name, AnimatorController::ParameterType type,
                    const char* operation) const {
    std::optional<int> index = CheckedParameter(name, type, operation);
    if (!index) {
        return 0.0f;
    }
    if (!Bound()) {
        return controller_->parameters()[static_cast<size_t>(*index)].defaultValue;
    }
    return values_[static_cast<size_t>(*index)];
}

void Animator::SetBool(std::string_view name, bool value) {
    Set(name, Controller::ParameterType::Bool, "SetBool", value ? 1.0f : 0.0f);
}

// Values of every type share one float array, so whole numbers are exact only up to 16777216 in
// size.
void Animator::SetInteger(std::string_view name, int value) {
    Set(name, Controller::ParameterType::Int, "SetInteger", static_cast<float>(value));
}

void Animator::SetFloat(std::string_view name, float value) {
    Set(name, Controller::ParameterType::Float, "SetFloat", value);
}

// Stored as 1 until TakeTransition or ResetTrigger puts it back to 0; setting it twice before that
// counts once.
void Animator::SetTrigger(std::string_view name) {
    Set(name, Controller::ParameterType::Trigger, "SetTrigger", 1.0f);
}

void Animator::ResetTrigger(std::string_view name) {
    Set(name, Controller::ParameterType::Trigger, "ResetTrigger", 0.0f);
}

bool Animator::GetBool(std::string_view name) const {
    return Get(name, Controller::ParameterType::Bool, "GetBool") != 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(Get(name, Controller::ParameterType::Int, "GetInteger"));
}

float Animator::GetFloat(std::string_view name) const {
    return Get(name, Controller::ParameterType::Float, "GetFloat");
}

void Animator::Warn(const std::string& message) const {
    engine().log().Warning("Animator on \"" + gameObject().name() + "\": " + message);
}

}  // namespace engine
