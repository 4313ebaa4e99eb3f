#pragma once

#include <string>

namespace engine {

// One group (channel) of an `AudioMixer`: the sources routed to it are attenuated by its
// volume in decibels. A group's volume can be exposed as a named mixer parameter, which is
// how the game turns a whole channel up or down.
class AudioMixerGroup {
public:
    // Decibels at or below this are silence.
    static constexpr float silenceDb = -80.0f;

    AudioMixerGroup(std::string name, float volumeDb, std::string exposedParameter)
        : name_(std::move(name)),
          volumeDb_(volumeDb),
          exposedParameter_(std::move(exposedParameter)) {}

    const std::string& name() const { return name_; }
    float volumeDb() const { return volumeDb_; }
    // The mixer parameter that sets this group's volume; empty when it is not exposed.
    const std::string& exposedParameter() const { return exposedParameter_; }
    // The volume as a linear factor: 1 at 0 dB, 0 at `silenceDb` and below.
    float Gain() const;

private:
    friend class AudioMixer;

    std::string name_;
    float volumeDb_ = 0.0f;
    std::string exposedParameter_;
};

}  // namespace engine
