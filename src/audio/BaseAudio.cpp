#include "audio/BaseAudio.h"

#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

std::string_view BaseAudio::ChannelName(AudioChannel channel) {
    switch (channel) {
        case AudioChannel::Music:
            return "Music";
        case AudioChannel::AmbInGame:
            return "AmbInGame";
        case AudioChannel::AmbMenu:
            return "AmbMenu";
        case AudioChannel::SndFx:
            return "SndFx";
    }
    return "SndFx";
}

engine::AudioSource& BaseAudio::CreateAudioSource(const engine::AudioClip* clip,
                                                  AudioChannel channel, bool playOnAwake, bool loop,
                                                  bool asNewGO) {
    engine::GameObject& target =
        asNewGO ? engine().CreateGameObject(gameObject().name() + "Audio") : gameObject();
    engine::AudioSource& source = target.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(playOnAwake);
    source.SetLoop(loop);
    source.SetClip(clip);
    source.SetOutputAudioMixerGroup(AudioManager::GetAudioMixerGroup(ChannelName(channel)));
    // Added to a live object, the source has been enabled already.
    if (playOnAwake && source.IsActiveAndEnabled()) {
        source.Play();
    }
    return source;
}
