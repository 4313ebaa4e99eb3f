/*
 * Turns audio callbacks into a list that tests can query. Listen hands this object to an
 * AudioListener component as its output; voice starts and one-shots then both pass through Hear,
 * which appends in playing order.
 */
#include "audio/HeardSounds.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

HeardSounds::~HeardSounds() {
    // With no listener to be had there is nothing to detach from.
    if (auto* listener = static_cast<engine::AudioListener*>(listener_.Get())) {
        listener->ReleaseOutput();
    }
}

void HeardSounds::Listen(engine::Engine& engine) {
    engine::GameObject& ears = engine.CreateGameObject("AudioListener");
    listener_ = ears.AddComponent<engine::AudioListener>(*this).ref();
    engine.DontDestroyOnLoad(ears);
}

int HeardSounds::Count(const engine::AudioClip* clip) const {
    return static_cast<int>(std::count_if(heard_.begin(), heard_.end(),
                                          [clip](const Heard& h) { return h.clip == clip; }));
}

std::string HeardSounds::ChannelOf(const engine::AudioClip* clip) const {
    // Searches from the newest entry back: a clip heard on Music and later on SndFx gives SndFx.
    for (auto it = heard_.rbegin(); it != heard_.rend(); ++it) {
        if (it->clip == clip) {
            return it->channel;
        }
    }
    return {};
}

void HeardSounds::OnVoiceStarted(const Voice& voice) {
    Hear(voice, false);
}

void HeardSounds::OnOneShot(const Voice& voice) {
    Hear(voice, true);
}

void HeardSounds::Hear(const Voice& voice, bool oneShot) {
    // Copies the channel's name as it is now, so a later change of group leaves the entry alone.
    heard_.push_back(
        {voice.clip, voice.group != nullptr ? voice.group->name() : std::string(), oneShot});
}
