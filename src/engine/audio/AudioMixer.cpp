/*
 * Builds a mixer's volume groups from JSON and lets callers change or query a group's volume
 * through the parameter name it is exposed as. FromJson uses the same two lookups as later callers
 * to refuse repeated names while it fills the list. SetFloat and GetFloat both go through
 * FindExposed, so a group without an exposed name keeps the volume it was loaded with as far as
 * they are concerned.
 */
#include "engine/audio/AudioMixer.h"

#include <type_traits>

#include "engine/json/JsonReader.h"

namespace engine {

namespace {

// Reads one optional member; false when it is absent or could not be read.
template <class T>
bool ReadMember(JsonReader& json, std::string_view name, T& value) {
    if (!json.EnterMember(name)) {
        return false;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        json.ReadString(value);
    } else {
        json.ReadFloat(value);
    }
    json.Leave();
    return !json.Failed();
}

}  // namespace

Result<std::unique_ptr<AudioMixer>> AudioMixer::FromJson(std::string name, std::string_view text,
                                                         std::string_view source) {
    JsonReader json(text, std::string(source), true);
    auto mixer = std::make_unique<AudioMixer>(Passkey{});
    mixer->name_ = std::move(name);
    if (json.BeginObject() && json.EnterMember("groups")) {
        std::optional<size_t> size = json.ArraySize();
        for (size_t i = 0; size && i < *size && json.EnterElement(i); ++i) {
            std::string groupName;
            std::string exposedAs;
            // A group that gives no volume starts at 0 decibels, which leaves the level unchanged.
            float volume = 0.0f;
            if (json.BeginObject()) {
                if (!ReadMember(json, "name", groupName) && !json.Failed()) {
                    json.Fail("a group needs a \"name\"");
                }
                ReadMember(json, "volume", volume);
                ReadMember(json, "exposedAs", exposedAs);
                json.EndObject();
            }
            // Both lookups run before the group is added, so it cannot clash with itself.
            if (!json.Failed() && mixer->FindGroup(groupName) != nullptr) {
                json.Fail("a second group named \"" + groupName + "\"");
            }
            if (!json.Failed() && !exposedAs.empty() && mixer->FindExposed(exposedAs) != nullptr) {
                json.Fail("a second group exposed as \"" + exposedAs + "\"");
            }
            mixer->groups_.emplace_back(std::move(groupName), volume, std::move(exposedAs));
            json.Leave();
        }
        json.Leave();
    }
    if (!json.Failed()) {
        json.EndObject();
    }
    if (!json.Failed() && mixer->groups_.empty()) {
        json.Fail(JsonError{std::string(source), "groups", "a mixer needs at least one group"});
    }
    if (json.Failed()) {
        return Result<std::unique_ptr<AudioMixer>>::Failure(json.Error()->ToString());
    }
    return mixer;
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view groupName) const {
    for (const AudioMixerGroup& group : groups_) {
        if (group.name() == groupName) {
            return &group;
        }
    }
    return nullptr;
}

const AudioMixerGroup* AudioMixer::FindExposed(std::string_view parameter) const {
    for (const AudioMixerGroup& group : groups_) {
        // Groups that are not exposed hold an empty name. Without the first test, looking up an
        // empty parameter would return one of them.
        if (!group.exposedParameter().empty() && group.exposedParameter() == parameter) {
            return &group;
        }
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const AudioMixerGroup* found = FindExposed(parameter);
    if (found == nullptr) {
        return false;
    }
    // FindExposed returns a const pointer, so its distance from the start of the array gives the
    // index for writable access: the third group yields 2.
    AudioMixerGroup& group = groups_[static_cast<size_t>(found - groups_.data())];
    // Setting the current value again still returns true but raises no event. The volume is stored
    // first, so handlers see the new one.
    if (group.volumeDb_ != decibels) {
        group.volumeDb_ = decibels;
        onGroupVolumeChanged_.Raise(group);
    }
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    // For an unknown parameter, `decibels` is left untouched.
    const AudioMixerGroup* group = FindExposed(parameter);
    if (group == nullptr) {
        return false;
    }
    decibels = group->volumeDb();
    return true;
}

}  // namespace engine
