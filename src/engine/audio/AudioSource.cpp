/*
 * Keeps a source's playback state on its own clock and tells the audio output about the changes.
 * The playback calls move `state_` between Stopped, Delayed and Playing, with `paused_` as a
 * separate flag on top; Tick then runs down the delay, the position and the one-shots. Calls that
 * start sound look the listener up through FindOutput, while later notices use the one already
 * found and are dropped without one. Fields are updated before a Voice is sent, because MainVoice
 * copies them as they stand.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"

namespace engine {

float AudioSource::ClipLength() const {
    return clip_ != nullptr ? clip_->Length() : 0.0f;
}

AudioOutput::Voice AudioSource::MainVoice() const {
    AudioOutput::Voice voice;
    voice.source = this;
    voice.clip = clip_;
    voice.position = time_;
    voice.volume = volume_;
    voice.pitch = pitch_;
    voice.loop = loop_;
    voice.paused = paused_;
    voice.group = group_;
    return voice;
}

// The cast holds because FindOutput, the one place that sets `listener_`, stores an AudioListener
// there.
AudioOutput* AudioSource::Output() const {
    auto* listener = static_cast<AudioListener*>(listener_.Get());
    return listener != nullptr ? &listener->output() : nullptr;
}

AudioOutput* AudioSource::FindOutput() {
    if (listener_.Get() == nullptr) {
        if (AudioListener* found = engine().FindObjectOfType<AudioListener>()) {
            listener_ = found->ref();
        }
    }
    return Output();
}

void AudioSource::StartMainVoice() {
    if (AudioOutput* output = FindOutput()) {
        output->OnVoiceStarted(MainVoice());
    }
}

// A stopped or delayed source has no main voice to change; the next OnVoiceStarted carries the new
// values. A paused one is still in Playing and is told.
void AudioSource::NotifyChanged() {
    if (state_ == State::Playing) {
        if (AudioOutput* output = Output()) {
            output->OnVoiceChanged(MainVoice());
        }
    }
}

void AudioSource::SetClip(const AudioClip* clip) {
    if (clip == clip_) {
        return;
    }
    if (state_ != State::Stopped) {
        bool wasPlaying = state_ == State::Playing;
        state_ = State::Stopped;
        // One-shots outlive the clip change, so a pause stays in force for them; with none left it
        // is dropped.
        paused_ = paused_ && !oneShots_.empty();
        if (AudioOutput* output = Output(); wasPlaying && output != nullptr) {
            output->OnVoiceStopped(*this, false);
        }
    }
    clip_ = clip;
    time_ = 0.0f;
    delay_ = 0.0f;
}

void AudioSource::SetVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume != volume_) {
        volume_ = volume;
        NotifyChanged();
    }
}

// Pitch 0 is allowed and freezes the position and the one-shots, since Tick multiplies by it.
void AudioSource::SetPitch(float pitch) {
    pitch = std::max(pitch, 0.0f);
    if (pitch != pitch_) {
        pitch_ = pitch;
        NotifyChanged();
    }
}

void AudioSource::SetLoop(bool loop) {
    if (loop != loop_) {
        loop_ = loop;
        NotifyChanged();
    }
}

void AudioSource::SetOutputAudioMixerGroup(const AudioMixerGroup* group) {
    if (group != group_) {
        group_ = group;
        NotifyChanged();
    }
}

void AudioSource::SetTime(float seconds) {
    time_ = std::clamp(seconds, 0.0f, ClipLength());
    if (state_ == State::Playing) {
        StartMainVoice();
    }
}

bool AudioSource::IsPlaying() const {
    return !paused_ && (state_ != State::Stopped || !oneShots_.empty());
}

void AudioSource::Play() {
    if (clip_ == nullptr) {
        return;
    }
    // Only an unpaused playing source rewinds; a paused one goes on from where it was held.
    if (state_ == State::Playing && !paused_) {
        time_ = 0.0f;
    }
    bool wasPaused = paused_;
    state_ = State::Playing;
    paused_ = false;
    delay_ = 0.0f;
    StartMainVoice();
    // OnVoiceStarted covers the main voice alone, so one-shots held by the pause need their own
    // notice.
    if (wasPaused && !oneShots_.empty()) {
        if (AudioOutput* output = Output()) {
            output->OnVoicePaused(*this, false);
        }
    }
}

void AudioSource::PlayDelayed(float seconds) {
    if (clip_ == nullptr) {
        return;
    }
    if (seconds <= 0.0f) {
        Play();
        return;
    }
    // A source in Delayed has no started voice to stop, and its old delay is simply replaced. A
    // position set while stopped is kept for the start.
    if (state_ == State::Playing) {
        if (AudioOutput* output = Output()) {
            output->OnVoiceStopped(*this, false);
        }
        time_ = 0.0f;
    }
    state_ = State::Delayed;
    paused_ = false;
    delay_ = seconds;
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (clip == nullptr || clip->Length() <= 0.0f) {
        return;
    }
    // Recorded even when no output is found, so IsPlaying gives the same answer without a device.
    oneShots_.push_back(clip->Length());
    if (AudioOutput* output = FindOutput()) {
        AudioOutput::Voice voice = MainVoice();
        voice.clip = clip;
        voice.position = 0.0f;
        voice.loop = false;
        voice.volume = volume_ * std::max(volumeScale, 0.0f);
        output->OnOneShot(voice);
    }
}

void AudioSource::Pause() {
    if (paused_ || (state_ == State::Stopped && oneShots_.empty())) {
        return;
    }
    paused_ = true;
    if (AudioOutput* output = Output()) {
        output->OnVoicePaused(*this, true);
    }
}

void AudioSource::UnPause() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    if (AudioOutput* output = Output()) {
        output->OnVoicePaused(*this, false);
    }
}

void AudioSource::Stop() {
    // Read before the fields are cleared, so stopping an idle source sends nothing.
    bool sounding = state_ != State::Stopped || !oneShots_.empty();
    state_ = State::Stopped;
    paused_ = false;
    time_ = 0.0f;
    delay_ = 0.0f;
    oneShots_.clear();
    if (sounding) {
        if (AudioOutput* output = Output()) {
            output->OnVoiceStopped(*this, true);
        }
    }
}

void AudioSource::OnEnable() {
    if (!ticking_) {
        engine().AddTicker(TickPhase::Particles, *this);
        ticking_ = true;
    }
    if (playOnAwake_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
    if (ticking_) {
        engine().RemoveTicker(TickPhase::Particles, *this);
        ticking_ = false;
    }
}

void AudioSource::Tick(float /*deltaTime*/, float unscaledDeltaTime) {
    if (paused_) {
        return;
    }
    float realSeconds = unscaledDeltaTime;
    if (state_ == State::Delayed) {
        delay_ -= realSeconds;
        if (delay_ > 0.0f) {
            return;
        }
        // The frame's time beyond the delay already belongs to the clip: with 0.1 s left and a
        // 0.25 s frame, 0.15 s is played now.
        realSeconds = -delay_;
        delay_ = 0.0f;
        state_ = State::Playing;
        StartMainVoice();
    }
    // Counted in seconds of clip, as `oneShots_` and `time_` are: 0.1 s at pitch 2 uses up 0.2 s.
    float advance = realSeconds * pitch_;
    for (float& left : oneShots_) {
        left -= advance;
    }
    std::erase_if(oneShots_, [](float left) { return left <= 0.0f; });
    if (state_ != State::Playing) {
        return;
    }
    float length = ClipLength();
    time_ += advance;
    if (loop_) {
        // The remainder keeps the overshoot: 2.2 s in a 2 s clip becomes 0.2 s. Length 0 is
        // handled apart because fmod by zero gives NaN.
        time_ = length > 0.0f ? std::fmod(time_, length) : 0.0f;
    } else if (time_ >= length) {
        state_ = State::Stopped;
        time_ = 0.0f;
        if (AudioOutput* output = Output()) {
            output->OnVoiceStopped(*this, false);
        }
    }
}

}  // namespace engine
