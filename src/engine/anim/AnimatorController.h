#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// The definition of an animation state machine, read from a JSON asset and shared,
// read-only, by every `Animator` that plays it: parameters with their defaults, layers of
// states, and the transitions between them. The JSON format is described in
// docs/engine-animator.md. Everything is checked when the text is read (names resolve,
// lengths are positive, conditions fit their parameter's type), so an animator never has to
// second-guess its definition.
class AnimatorController {
public:
    enum class ParameterType { Bool, Int, Float, Trigger };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        // The starting value: 0 or 1 for bools and triggers, a whole number for ints.
        float defaultValue = 0.0f;
    };

    enum class ConditionMode { True, False, Greater, Less, Equals, NotEqual };

    struct Condition {
        int parameter = 0;  // index into parameters()
        ConditionMode mode = ConditionMode::True;
        float threshold = 0.0f;
    };

    struct Transition {
        int destination = 0;  // index into the layer's states
        std::vector<Condition> conditions;
        // The transition waits until the state's normalised time reaches this.
        std::optional<float> exitTime;
        // Normalised time at which the destination state starts.
        float offset = 0.0f;
    };

    enum class TrackProperty { LocalPosition, LocalScale, LocalRotation, Alpha, Active };

    struct Key {
        float time = 0.0f;  // normalised time in the state, 0..1
        float value[3] = {0.0f, 0.0f, 0.0f};
    };

    // Keyframed values of one property of one object: the animator's own object (empty
    // path) or a descendant by slash-separated path ("Panel/Icon"). Values between keys
    // are interpolated linearly; the active flag steps at each key.
    struct Track {
        std::string target;
        TrackProperty property = TrackProperty::LocalPosition;
        std::vector<Key> keys;  // sorted by time, at least one
    };

    struct Event {
        float time = 0.0f;  // normalised time in the state, 0..1
        std::string name;
    };

    struct State {
        std::string name;
        float length = 1.0f;  // seconds of one pass at speed 1
        float speed = 1.0f;
        bool loop = false;
        std::vector<Track> tracks;
        std::vector<Event> events;  // sorted by time
        std::vector<Transition> transitions;
    };

    struct Layer {
        std::string name;
        int defaultState = 0;
        std::vector<State> states;
        // Checked before the current state's own transitions, from whatever state is
        // current (except into the state that is already current).
        std::vector<Transition> anyStateTransitions;
    };

    // Reads a definition. `name` identifies it in messages ("UI/PopupController"), and so
    // does `source` (the file) in load errors, with the member at fault.
    static Result<AnimatorController> FromJson(std::string name, std::string_view text,
                                               std::string_view source);

    const std::string& name() const { return name_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<Layer>& layers() const { return layers_; }

    // Index of the parameter or of the layer's state with this name, if there is one.
    std::optional<int> FindParameter(std::string_view parameterName) const;
    std::optional<int> FindState(int layer, std::string_view stateName) const;

    static const char* TypeName(ParameterType type);

private:
    AnimatorController() = default;

    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
};

}  // namespace engine
