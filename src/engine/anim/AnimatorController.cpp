/*
 * Turns the JSON text of an animation state machine into an AnimatorController or into one error
 * message. FromJson sets a Reader over a JsonReader and takes in the parameters, then the layers,
 * and within each layer the states with their tracks, events and transitions. Names become indices
 * on the way, so the names that can be referred to have to be collected before anything that
 * refers to them. A fault stays in the shared JsonReader until FromJson checks for it at the end,
 * so the steps between may return half-filled values, which are then dropped.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "engine/json/JsonReader.h"

namespace engine {

namespace {

using Controller = AnimatorController;

// Compares with TypeName, so the spelling accepted in files is the one shown in messages. A type
// added to the enum has to join this list too, or its name is refused as unknown.
std::optional<Controller::ParameterType> ParseType(std::string_view name) {
    using Type = Controller::ParameterType;
    for (Type type : {Type::Bool, Type::Int, Type::Float, Type::Trigger}) {
        if (name == Controller::TypeName(type)) {
            return type;
        }
    }
    return std::nullopt;
}

// Spelling and case must match exactly: "notEqual" is found, while "notequal" gives nothing and
// ReadCondition reports it as unknown.
std::optional<Controller::ConditionMode> ParseMode(std::string_view name) {
    using Mode = Controller::ConditionMode;
    const std::pair<const char*, Mode> modes[] = {
        {"true", Mode::True}, {"false", Mode::False},   {"greater", Mode::Greater},
        {"less", Mode::Less}, {"equals", Mode::Equals}, {"notEqual", Mode::NotEqual},
    };
    for (const auto& [text, mode] : modes) {
        if (name == text) {
            return mode;
        }
    }
    return std::nullopt;
}

// Decides which tests a parameter's type allows. A trigger can only be tested with "true", a bool
// with "true" or "false", an int with the four comparisons, and a float with "greater" or "less",
// so "equals" on a float is refused while the file is read.
bool ModeFits(Controller::ParameterType type, Controller::ConditionMode mode) {
    using Mode = Controller::ConditionMode;
    switch (type) {
        case Controller::ParameterType::Trigger:
            return mode == Mode::True;
        case Controller::ParameterType::Bool:
            return mode == Mode::True || mode == Mode::False;
        case Controller::ParameterType::Int:
            return mode != Mode::True && mode != Mode::False;
        case Controller::ParameterType::Float:
            return mode == Mode::Greater || mode == Mode::Less;
    }
    return false;
}

std::optional<Controller::TrackProperty> ParseProperty(std::string_view name) {
    using Property = Controller::TrackProperty;
    const std::pair<const char*, Property> properties[] = {
        {"localPosition", Property::LocalPosition},
        {"localScale", Property::LocalScale},
        {"localRotation", Property::LocalRotation},
        {"alpha", Property::Alpha},
        {"active", Property::Active},
    };
    for (const auto& [text, property] : properties) {
        if (name == text) {
            return property;
        }
    }
    return std::nullopt;
}

// Values a key of this property carries after its time.
size_t KeyWidth(Controller::TrackProperty property) {
    return property == Controller::TrackProperty::Alpha ||
                   property == Controller::TrackProperty::Active
               ? 1
               : 3;
}

// Reads the definition with the cursor of a JsonReader, checking as it goes, so that every
// fault names the member it is in. After the first fault every read does nothing.
class Reader {
public:
    explicit Reader(JsonReader& json) : json_(json) {}

    std::vector<Controller::Parameter> Parameters() {
        std::vector<Controller::Parameter> parameters;
        Each("parameters", [&](size_t) {
            Controller::Parameter parameter = ReadParameter();
            // The new parameter is compared before it is stored, so it cannot match itself. Unique
            // names are what let ReadCondition and FindParameter treat a name as standing for one
            // index.
            for (const auto& earlier : parameters) {
                if (!json_.Failed() && earlier.name == parameter.name) {
                    FailMember("name", "a second parameter named \"" + parameter.name + "\"");
                }
            }
            parameters.push_back(std::move(parameter));
        });
        return parameters;
    }

    std::vector<Controller::Layer> Layers(const std::vector<Controller::Parameter>& parameters) {
        // ReadCondition looks names up in this vector and stores their positions, so it has to be
        // complete before the first layer is read and must stay alive and unchanged until the last
        // one is.
        parameters_ = &parameters;
        std::vector<Controller::Layer> layers;
        Each("layers", [&](size_t) {
            Controller::Layer layer = ReadLayer();
            for (const auto& earlier : layers) {
                if (!json_.Failed() && earlier.name == layer.name) {
                    FailMember("name", "a second layer named \"" + layer.name + "\"");
                }
            }
            layers.push_back(std::move(layer));
        });
        if (!json_.Failed() && layers.empty()) {
            json_.Fail(JsonError{json_.Source(), "layers", "at least one layer is needed"});
        }
        return layers;
    }

private:
    // Runs `each` with the cursor on every element of the array member `name`, if present.
    template <class F>
    void Each(std::string_view name, F each) {
        // An absent array runs nothing and is no fault here. Callers that need at least one
        // element test for an empty list afterwards, which covers both an absent and an empty
        // array.
        if (!json_.EnterMember(name)) {
            return;
        }
        if (std::optional<size_t> size = json_.ArraySize()) {
            // Each element is left again before the next is entered, so `each` has to return with
            // the cursor on the level where it found it.
            for (size_t i = 0; i < *size && json_.EnterElement(i); ++i) {
                each(i);
                json_.Leave();
            }
        }
        json_.Leave();
    }

    bool Optional(std::string_view name, std::string& value) { return Read(name, value); }
    bool Optional(std::string_view name, float& value) { return Read(name, value); }
    bool Optional(std::string_view name, bool& value) { return Read(name, value); }

    void Required(std::string_view name, std::string& value) {
        // Read returns false both for an absent member and for one that could not be read. Failed
        // tells the two apart, so "missing" is reported only when no other fault has been. A
        // string that is present but empty passes Read and is caught by the second test.
        if (!Read(name, value) && !json_.Failed()) {
            FailMember(name, "missing");
        } else if (!json_.Failed() && value.empty()) {
            FailMember(name, "must not be empty");
        }
    }
    void Required(std::string_view name, float& value) {
        if (!Read(name, value) && !json_.Failed()) {
            FailMember(name, "missing");
        }
    }

    // Returns true only when the member is there and was read without a fault. An absent member
    // leaves `value` untouched, which is how the defaults of the definition's structs and of the
    // callers' local variables survive. A type other than string, float or int goes to ReadBool.
    template <class T>
    bool Read(std::string_view name, T& value) {
        if (!json_.EnterMember(name)) {
            return false;
        }
        if constexpr (std::is_same_v<T, std::string>) {
            json_.ReadString(value);
        } else if constexpr (std::is_same_v<T, float>) {
            json_.ReadFloat(value);
        } else if constexpr (std::is_same_v<T, int>) {
            json_.ReadInt(value);
        } else {
            json_.ReadBool(value);
        }
        json_.Leave();
        return !json_.Failed();
    }

    // Reports a fault in a member of the object the cursor is on, which need not exist. With the
    // cursor at "a.b", the member "name" is reported as "a.b.name"; at the root the path is empty
    // and the member's name stands alone, without a leading dot.
    void FailMember(std::string_view member, std::string message) {
        std::string path = json_.MemberPath();
        json_.Fail(JsonError{json_.Source(),
                             path.empty() ? std::string(member) : path + "." + std::string(member),
                             std::move(message)});
    }

    Controller::Parameter ReadParameter() {
        Controller::Parameter parameter;
        if (!json_.BeginObject()) {
            return parameter;
        }
        Required("name", parameter.name);
        std::string typeName;
        Required("type", typeName);
        if (std::optional<Controller::ParameterType> type = ParseType(typeName)) {
            parameter.type = *type;
        } else if (!json_.Failed()) {
            FailMember("type", "unknown type \"" + typeName + "\" (bool, int, float, trigger)");
        }
        if (!json_.Failed()) {
            ReadDefault(parameter);
        }
        json_.EndObject();
        return parameter;
    }

    // Needs parameter.type to be settled, because the type decides how "default" is read. The
    // results share one float field: true is stored as 1, the int 7 as 7.0, and an absent default
    // as 0.
    void ReadDefault(Controller::Parameter& parameter) {
        switch (parameter.type) {
            case Controller::ParameterType::Bool: {
                bool value = false;
                Read("default", value);
                parameter.defaultValue = value ? 1.0f : 0.0f;
                break;
            }
            case Controller::ParameterType::Int: {
                int value = 0;
                Read("default", value);
                parameter.defaultValue = static_cast<float>(value);
                break;
            }
            case Controller::ParameterType::Float:
                Read("default", parameter.defaultValue);
                break;
            case Controller::ParameterType::Trigger:
                // A trigger always starts unset; a "default" is reported as unknown.
                break;
        }
    }

    Controller::Layer ReadLayer() {
        Controller::Layer layer;
        if (!json_.BeginObject()) {
            return layer;
        }
        Required("name", layer.name);
        // The state names first, so that transitions can name any state of the layer.
        stateNames_.clear();
        // Both passes walk the same array in the same order, so a position in stateNames_ is also
        // the state's index in layer.states. With the states "Idle" and "Walk", a transition from
        // "Idle" to "Walk" resolves to 1 before "Walk" has been read in full. A missing name is
        // stored as an empty string to keep the positions aligned, and ReadState reports it in the
        // second pass.
        Each("states", [&](size_t) {
            std::string name;
            Read("name", name);
            stateNames_.push_back(name);
        });
        Each("states", [&](size_t index) {
            Controller::State state = ReadState();
            // Only the names before this state's own are compared, so of two equal names the
            // second is the one reported.
            for (size_t i = 0; i < index; ++i) {
                if (!json_.Failed() && stateNames_[i] == state.name) {
                    FailMember("name", "a second state named \"" + state.name + "\"");
                }
            }
            layer.states.push_back(std::move(state));
        });
        if (!json_.Failed() && layer.states.empty()) {
            FailMember("states", "a layer needs at least one state");
        }
        std::string defaultName;
        // Without this member the layer keeps index 0 and starts in its first state.
        if (Optional("defaultState", defaultName)) {
            std::optional<int> index = StateIndex(defaultName);
            if (index) {
                layer.defaultState = *index;
            } else {
                FailMember("defaultState", "no state named \"" + defaultName + "\"");
            }
        }
        Each("anyStateTransitions",
             [&](size_t) { layer.anyStateTransitions.push_back(ReadTransition()); });
        json_.EndObject();
        return layer;
    }

    Controller::State ReadState() {
        Controller::State state;
        if (!json_.BeginObject()) {
            return state;
        }
        Required("name", state.name);
        Required("length", state.length);
        // Written as a negation so that a NaN, for which every comparison is false, is refused
        // along with zero and negative lengths.
        if (!json_.Failed() && !(state.length > 0.0f)) {
            FailMember("length", "must be more than 0 seconds");
        }
        // A speed of 0 is accepted; only negative values are refused. The range is tested only if
        // the member was read, as the default of 1 needs no check.
        if (Optional("speed", state.speed) && state.speed < 0.0f) {
            FailMember("speed", "must not be negative");
        }
        Optional("loop", state.loop);
        Each("tracks", [&](size_t) { state.tracks.push_back(ReadTrack()); });
        Each("events", [&](size_t) { state.events.push_back(ReadEvent()); });
        // Events may stand in any order in the file and are sorted here. The sort is stable, so
        // events at the same time keep their file order: A at 0.5, B at 0.2 and C at 0.5 become B,
        // A, C.
        std::stable_sort(
            state.events.begin(), state.events.end(),
            [](const Controller::Event& a, const Controller::Event& b) { return a.time < b.time; });
        Each("transitions", [&](size_t) { state.transitions.push_back(ReadTransition()); });
        json_.EndObject();
        return state;
    }

    Controller::Track ReadTrack() {
        Controller::Track track;
        if (!json_.BeginObject()) {
            return track;
        }
        Optional("target", track.target);
        std::string propertyName;
        Required("property", propertyName);
        if (std::optional<Controller::TrackProperty> property = ParseProperty(propertyName)) {
            track.property = *property;
        } else if (!json_.Failed()) {
            FailMember("property",
                       "unknown property \"" + propertyName +
                           "\" (localPosition, localScale, localRotation, alpha, active)");
        }
        // The property has to be known before the keys, since it fixes their length. An "alpha"
        // key such as [0.5, 1] has two numbers, while a "localScale" key such as [0.5, 1, 1, 1]
        // has four.
        size_t width = KeyWidth(track.property);
        Each("keys", [&](size_t) { track.keys.push_back(ReadKey(width, track.keys)); });
        if (!json_.Failed() && track.keys.empty()) {
            FailMember("keys", "a track needs at least one key");
        }
        json_.EndObject();
        return track;
    }

    // A key is an array: its normalised time, then the value (x, y, z for vectors).
    Controller::Key ReadKey(size_t width, const std::vector<Controller::Key>& earlier) {
        Controller::Key key;
        std::optional<size_t> size = json_.ArraySize();
        if (!size) {
            return key;
        }
        // This check also keeps the loop below inside key.value: a width of 3 allows four numbers,
        // so the last index, 3, writes value[2].
        if (*size != width + 1) {
            json_.Fail("expected [time, " + std::string(width == 1 ? "value" : "x, y, z") +
                       "], found " + std::to_string(*size) + " numbers");
            return key;
        }
        for (size_t i = 0; i < *size && json_.EnterElement(i); ++i) {
            // The first number goes to the time and the rest move down by one, so [0.25, 10, 20,
            // 30] gives time 0.25 and the values 10, 20 and 30.
            json_.ReadFloat(i == 0 ? key.time : key.value[i - 1]);
            json_.Leave();
        }
        if (json_.Failed()) {
            return key;
        }
        // Unlike events, keys are not sorted but have to come in order. Two keys at the same time
        // are allowed, because only a time earlier than the previous key's is refused. `earlier`
        // does not hold this key yet, as ReadTrack adds it after the return.
        if (key.time < 0.0f || key.time > 1.0f) {
            json_.Fail("a key's time is a normalised time from 0 to 1");
        } else if (!earlier.empty() && key.time < earlier.back().time) {
            json_.Fail("keys must be in time order");
        }
        return key;
    }

    Controller::Event ReadEvent() {
        Controller::Event event;
        if (!json_.BeginObject()) {
            return event;
        }
        Required("time", event.time);
        if (!json_.Failed() && (event.time < 0.0f || event.time > 1.0f)) {
            FailMember("time", "an event's time is a normalised time from 0 to 1");
        }
        Required("name", event.name);
        json_.EndObject();
        return event;
    }

    Controller::Transition ReadTransition() {
        Controller::Transition transition;
        if (!json_.BeginObject()) {
            return transition;
        }
        std::string to;
        Required("to", to);
        // The index counts within the layer being read, so a transition cannot lead into another
        // layer.
        if (std::optional<int> index = StateIndex(to)) {
            transition.destination = *index;
        } else if (!json_.Failed()) {
            FailMember("to", "no state named \"" + to + "\" in this layer");
        }
        Each("conditions", [&](size_t) { transition.conditions.push_back(ReadCondition()); });
        // Stored only when given, so an exit time of 0 remains distinct from having none. There is
        // no upper limit: 2.5 is accepted, whereas `offset` has to lie from 0 to 1.
        float exitTime = 0.0f;
        if (Optional("exitTime", exitTime)) {
            if (exitTime < 0.0f) {
                FailMember("exitTime", "must not be negative");
            }
            transition.exitTime = exitTime;
        }
        if (Optional("offset", transition.offset) &&
            (transition.offset < 0.0f || transition.offset > 1.0f)) {
            FailMember("offset", "a normalised time from 0 to 1");
        }
        float duration = 0.0f;
        // The duration is checked and then dropped, as Transition has no field for it. Leaving it
        // out and writing 0 mean the same, and 0.25 is an error.
        if (Optional("duration", duration) && duration != 0.0f) {
            FailMember("duration", "only instant transitions (duration 0) are supported");
        }
        // With neither conditions nor an exit time, nothing would say when the transition is to be
        // taken.
        if (!json_.Failed() && transition.conditions.empty() && !transition.exitTime) {
            json_.Fail("a transition needs conditions or an exit time");
        }
        json_.EndObject();
        return transition;
    }

    Controller::Condition ReadCondition() {
        Controller::Condition condition;
        if (!json_.BeginObject()) {
            return condition;
        }
        std::string parameterName;
        Required("parameter", parameterName);
        const Controller::Parameter* parameter = nullptr;
        // The search does not stop at a match, but parameter names are unique by now, so at most
        // one can be found. The pointer stays valid because the vector does not change while
        // layers are read.
        for (size_t i = 0; i < parameters_->size(); ++i) {
            if ((*parameters_)[i].name == parameterName) {
                parameter = &(*parameters_)[i];
                condition.parameter = static_cast<int>(i);
            }
        }
        // What follows depends on the parameter's type, so an unknown name ends the condition
        // here, after closing the object.
        if (parameter == nullptr) {
            if (!json_.Failed()) {
                FailMember("parameter", "no parameter named \"" + parameterName + "\"");
            }
            json_.EndObject();
            return condition;
        }
        bool numeric = parameter->type == Controller::ParameterType::Int ||
                       parameter->type == Controller::ParameterType::Float;
        std::string modeName;
        // A bool or trigger condition may leave the mode out and then keeps the default, True. An
        // int or float has no such default and must give one.
        if (!Optional("mode", modeName) && numeric && !json_.Failed()) {
            FailMember("mode", std::string("missing for the ") +
                                   Controller::TypeName(parameter->type) + " parameter \"" +
                                   parameterName + "\"");
        }
        if (!modeName.empty()) {
            std::optional<Controller::ConditionMode> mode = ParseMode(modeName);
            if (!mode) {
                FailMember("mode", "unknown mode \"" + modeName +
                                       "\" (true, false, greater, less, equals, notEqual)");
            } else if (!ModeFits(parameter->type, *mode)) {
                FailMember("mode", "\"" + modeName + "\" does not apply to the " +
                                       Controller::TypeName(parameter->type) + " parameter \"" +
                                       parameterName + "\"");
            } else {
                condition.mode = *mode;
            }
        }
        // Only numeric conditions read "value"; for bools and triggers the threshold stays 0. For
        // an int parameter "lives", the mode "less" with the value 3 is stored as Less with the
        // threshold 3.0.
        if (numeric && !json_.Failed()) {
            if (parameter->type == Controller::ParameterType::Int) {
                int value = 0;
                if (!Read("value", value) && !json_.Failed()) {
                    FailMember("value", "missing");
                }
                condition.threshold = static_cast<float>(value);
            } else {
                Required("value", condition.threshold);
            }
        }
        json_.EndObject();
        return condition;
    }

    // Finds a state of the layer being read. ReadLayer refills the list for each layer, so two
    // layers may use the same state name without clashing.
    std::optional<int> StateIndex(std::string_view name) const {
        for (size_t i = 0; i < stateNames_.size(); ++i) {
            if (stateNames_[i] == name) {
                return static_cast<int>(i);
            }
        }
        return std::nullopt;
    }

    JsonReader& json_;
    // Null until Layers sets it. ReadCondition uses it without a check, which holds because each
    // path to that method starts in Layers.
    const std::vector<Controller::Parameter>* parameters_ = nullptr;
    std::vector<std::string> stateNames_;
};

}  // namespace

Result<AnimatorController> AnimatorController::FromJson(std::string name, std::string_view text,
                                                        std::string_view source) {
    JsonReader json(text, std::string(source), true);
    AnimatorController controller;
    controller.name_ = std::move(name);
    if (json.BeginObject()) {
        Reader reader(json);
        // The order of these two calls matters, whatever the order in the text: conditions in the
        // layers look their parameters up in the list filled here.
        controller.parameters_ = reader.Parameters();
        controller.layers_ = reader.Layers(controller.parameters_);
        json.EndObject();
    }
    // The one place where a fault becomes the result. It covers malformed text as well as the
    // faults the Reader raised, and the partly filled controller is discarded.
    if (json.Failed()) {
        return Result<AnimatorController>::Failure(json.Error()->ToString());
    }
    return controller;
}

std::optional<int> AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == parameterName) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// Returns nothing both for a layer index out of range and for an unknown name, so a caller cannot
// tell the two apart from the result.
std::optional<int> AnimatorController::FindState(int layer, std::string_view stateName) const {
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) {
        return std::nullopt;
    }
    const std::vector<State>& states = layers_[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

const char* AnimatorController::TypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Int:
            return "int";
        case ParameterType::Float:
            return "float";
        case ParameterType::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the enum, since the switch handles each enumerator.
    return "bool";
}

}  // namespace engine
