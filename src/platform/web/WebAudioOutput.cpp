/*
 * Turns what the engine's audio sources do into rows of sound commands for the page to play. Voice
 * callbacks keep a Playing record for each voice and push the matching command; OnFrameStart adds
 * the gain changes that no callback reported and drops finished one-shots. The records are the
 * state the methods share: sentGain, paused and loop hold what was last sent, so only differences
 * produce commands.
 */
#include "platform/web/WebAudioOutput.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Engine.h"

WebAudioOutput::WebAudioOutput(engine::Engine& engine) : engine_(engine) {
    engine::GameObject& ears = engine.CreateGameObject("AudioListener");
    listener_ = ears.AddComponent<engine::AudioListener>(*this).ref();
    engine.DontDestroyOnLoad(ears);
    frameStart_ = engine.OnFrameStart().Subscribe([this] { OnFrameStart(); });
}

WebAudioOutput::~WebAudioOutput() {
    // The listener was made with a reference to this output, so it must be released before the
    // output goes; a null here means there is no listener left to release.
    if (auto* listener = static_cast<engine::AudioListener*>(listener_.Get())) {
        listener->ReleaseOutput();
    }
}

const std::string& WebAudioOutput::ClipPath(int number) const {
    static const std::string none;
    if (number < 0 || number >= ClipCount()) {
        return none;
    }
    return clips_[static_cast<size_t>(number)]->Path();
}

// A voice at 0.5 in a group at 0.5 gives 0.25; without a group the volume stands alone.
float WebAudioOutput::GainOf(const Playing& playing) {
    return playing.group != nullptr ? playing.volume * playing.group->Gain() : playing.volume;
}

void WebAudioOutput::OnVoiceStarted(const Voice& voice) {
    if (voice.clip == nullptr) {
        return;
    }
    // Ends the source's earlier main voice first, so a source has at most one; its one-shots play
    // on.
    OnVoiceStopped(*voice.source, false);
    Begin(voice, true);
}

void WebAudioOutput::OnVoiceChanged(const Voice& voice) {
    for (Playing& playing : playing_) {
        // One-shots keep the volume and group they began with.
        if (playing.main && playing.source == voice.source) {
            playing.volume = voice.volume;
            playing.group = voice.group;
            float gain = GainOf(playing);
            if (gain != playing.sentGain) {
                playing.sentGain = gain;
                Push(Gain, playing.number, 0.0f, 0.0f, gain, false);
            }
            if (voice.loop != playing.loop) {
                playing.loop = voice.loop;
                Push(Loop, playing.number, 0.0f, 0.0f, 0.0f, voice.loop);
            }
        }
    }
}

void WebAudioOutput::OnVoicePaused(const engine::AudioSource& source, bool paused) {
    for (Playing& playing : playing_) {
        if (playing.source == &source && playing.paused != paused) {
            playing.paused = paused;
            Push(Pause, playing.number, 0.0f, 0.0f, 0.0f, paused);
        }
    }
}

void WebAudioOutput::OnVoiceStopped(const engine::AudioSource& source, bool oneShotsToo) {
    // The predicate runs once for each record, so a voice that is dropped gets exactly one Stop.
    std::erase_if(playing_, [&](const Playing& playing) {
        if (playing.source != &source || !(playing.main || oneShotsToo)) {
            return false;
        }
        Push(Stop, playing.number, 0.0f, 0.0f, 0.0f, false);
        return true;
    });
}

void WebAudioOutput::OnOneShot(const Voice& voice) {
    if (voice.clip != nullptr) {
        Begin(voice, false);
    }
}

void WebAudioOutput::Begin(const Voice& voice, bool main) {
    Playing playing;
    playing.number = nextVoice_++;
    playing.source = voice.source;
    playing.main = main;
    playing.group = voice.group;
    playing.volume = voice.volume;
    playing.paused = voice.paused;
    playing.loop = voice.loop;
    playing.length = voice.clip->Length();
    playing.sentGain = GainOf(playing);
    Push(Start, playing.number, static_cast<float>(NumberOf(*voice.clip)), voice.position,
         playing.sentGain, voice.loop);
    // The flag of a Start row means looping, so a voice that begins paused needs a Pause row after
    // it.
    if (voice.paused) {
        Push(Pause, playing.number, 0.0f, 0.0f, 0.0f, true);
    }
    playing_.push_back(playing);
}

void WebAudioOutput::Push(Op op, uint32_t voice, float clip, float position, float level,
                          bool flag) {
    // Values go in Column order: switching looping on for voice 3 gives 2, 3, 0, 0, 0, 1.
    commands_.insert(commands_.end(), {static_cast<float>(op), static_cast<float>(voice), clip,
                                       position, level, flag ? 1.0f : 0.0f});
}

int WebAudioOutput::NumberOf(const engine::AudioClip& clip) {
    auto [found, added] = clipNumbers_.try_emplace(&clip, ClipCount());
    if (added) {
        clips_.push_back(&clip);
    }
    return found->second;
}

void WebAudioOutput::OnFrameStart() {
    float elapsed = engine_.time().unscaledDeltaTime();
    std::erase_if(playing_, [elapsed](Playing& playing) {
        if (playing.main || playing.paused) {
            return false;
        }
        // A one-shot of 1 second at 0.25 a frame stands at exactly 1 after four frames and goes on
        // the fifth. No Stop is pushed for it.
        playing.played += elapsed;
        return playing.played > playing.length;
    });
    for (Playing& playing : playing_) {
        float gain = GainOf(playing);
        if (gain != playing.sentGain) {
            playing.sentGain = gain;
            Push(Gain, playing.number, 0.0f, 0.0f, gain, false);
        }
    }
}
