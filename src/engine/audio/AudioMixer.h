#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Events.h"
#include "engine/core/Result.h"

namespace engine {

// The mixer every sound is routed through: named groups, each with a volume in decibels,
// and the parameters that expose some of those volumes by name. Read from a JSON asset
// ("Audio/Mixer"):
//
//     {"groups": [{"name": "Music", "volume": 0, "exposedAs": "Music"}, {"name": "SndFx"}]}
//
// The groups keep their addresses for the mixer's life, so sources may point at them.
class AudioMixer {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // `source` names the file in errors.
    static Result<std::unique_ptr<AudioMixer>> FromJson(std::string name, std::string_view text,
                                                        std::string_view source);

    explicit AudioMixer(Passkey) {}
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<AudioMixerGroup>& groups() const { return groups_; }
    // The group with exactly this name, or null.
    const AudioMixerGroup* FindGroup(std::string_view groupName) const;

    // Sets an exposed parameter in decibels; false, changing nothing, when no group
    // exposes a parameter of that name.
    bool SetFloat(std::string_view parameter, float decibels);
    // Reads an exposed parameter into `decibels`; false, leaving it alone, when there is
    // no such parameter.
    bool GetFloat(std::string_view parameter, float& decibels) const;

    // A group's volume changed (what the platform's sound output listens to).
    Events<const AudioMixerGroup&>& OnGroupVolumeChanged() { return onGroupVolumeChanged_; }

private:
    // The group exposing this parameter, or null.
    const AudioMixerGroup* FindExposed(std::string_view parameter) const;

    std::string name_;
    std::vector<AudioMixerGroup> groups_;
    Events<const AudioMixerGroup&> onGroupVolumeChanged_;
};

}  // namespace engine
