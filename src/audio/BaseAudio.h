#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The base of every component that makes its own sound sources: it creates them bound to
// a channel, the mixer group of the channel's name.
class BaseAudio : public engine::Component {
public:
    enum class AudioChannel { Music = 0, AmbInGame = 1, AmbMenu = 2, SndFx = 3 };

    static std::string_view ChannelName(AudioChannel channel);

    // A source on this object, or, with `asNewGO`, on a new root object named this
    // object's name followed by "Audio" (so its sound can outlive this object). It plays
    // at once when `playOnAwake`.
    engine::AudioSource& CreateAudioSource(const engine::AudioClip* clip, AudioChannel channel,
                                           bool playOnAwake, bool loop, bool asNewGO = false);
};
