/*
 * Creates audio sources routed to the mixer group of their channel, and disposes of those that
 * have an object of their own. Creation ends in AddAudioSource; DestroyWhenDone later destroys the
 * object at once or leaves that to a coroutine that waits for silence.
 */
#include "audio/BaseAudio.h"

#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/coroutines/Task.h"

namespace {

engine::Task DestroyWhenSilent(engine::AudioSource& source) {
    // The lambda keeps a plain reference to the source, so the coroutine belongs on the source
    // itself, where DestroyWhenDone starts it.
    co_await engine::WaitUntil{[&source] { return !source.IsPlaying(); }};
    source.engine().Destroy(source.gameObject());
}

}  // namespace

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
    // Reached only by a value outside the enum.
    return "SndFx";
}

engine::AudioSource& BaseAudio::CreateAudioSource(const engine::AudioClip* clip,
                                                  AudioChannel channel, bool playOnAwake, bool loop,
                                                  bool asNewGO) {
    engine::GameObject& target =
        asNewGO ? engine().CreateGameObject(gameObject().name() + "Audio") : gameObject();
    return AddAudioSource(target, clip, channel, playOnAwake, loop);
}

engine::AudioSource& BaseAudio::AddAudioSource(engine::GameObject& target,
                                               const engine::AudioClip* clip, AudioChannel channel,
                                               bool playOnAwake, bool loop) {
    engine::AudioSource& source = target.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(playOnAwake);
    source.SetLoop(loop);
    source.SetClip(clip);
    // Clip and group are set before the Play below, so the first sound is already on its channel.
    source.SetOutputAudioMixerGroup(AudioManager::GetAudioMixerGroup(ChannelName(channel)));
    // Added to a live object, the source has been enabled already.
    if (playOnAwake && source.IsActiveAndEnabled()) {
        source.Play();
    }
    return source;
}

void BaseAudio::DestroyWhenDone(const engine::Ref<engine::Component>& source) {
    // The cast is unchecked: the Ref has to be that of an AudioSource. Its whole object is
    // destroyed later, with whatever else is on it.
    auto* alive = static_cast<engine::AudioSource*>(source.Get());
    if (alive == nullptr) {
        return;
    }
    if (alive->IsPlaying()) {
        alive->StartCoroutine(DestroyWhenSilent(*alive));
    } else {
        alive->engine().Destroy(alive->gameObject());
    }
}
