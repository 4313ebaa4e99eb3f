#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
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

    // The same on any object: what the scene builders give the objects they make (the
    // thief's sources, a coin burst's jingle). A source that plays on awake plays each time
    // its object is shown, so a pooled effect sounds every time the pool hands it out.
    static engine::AudioSource& AddAudioSource(engine::GameObject& target,
                                               const engine::AudioClip* clip, AudioChannel channel,
                                               bool playOnAwake = false, bool loop = false);

    // Lets go of a source made on an object of its own (`asNewGO`): the object goes once
    // the source has stopped playing, at once when it is silent already. Sound runs in
    // real time, so a paused game does not hold it. Nothing when the source is gone already
    // (its object went first, as roots do when a scene ends).
    static void DestroyWhenDone(const engine::Ref<engine::Component>& source);
};
