#pragma once

#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"
#include "engine/core/FrameTicker.h"
#include "engine/core/LifeToken.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

// Plays a clip on its object. The source keeps its own position, so everything about it
// (is it playing, where is it) holds without a sound device; the platform's output, found
// through the scene's AudioListener, only follows along.
//
// Sound runs in real time: time scale 0 (the pause screen) does not stop or slow it; a game
// that wants sound to stop with the game pauses it. Position advances by the unscaled
// frame time x pitch, once per frame after the animators. A non-looping source stops at its
// clip's end and goes back to position 0; a looping one wraps around.
//
// Disabling the source (or deactivating its object) stops it; enabling it plays the clip
// when `playOnAwake` is set.
class AudioSource final : public Component, public FrameTicker {
public:
    const AudioClip* clip() const { return clip_; }
    // A different clip stops what plays and goes back to position 0.
    void SetClip(const AudioClip* clip);

    // 0 to 1; values outside are clamped.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // Playback rate; 1 is normal, never below 0.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    // The mixer group the source feeds; null for none. The group must outlive the source.
    const AudioMixerGroup* outputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(const AudioMixerGroup* group);

    // Position in the clip, in seconds.
    float time() const { return time_; }
    // Moves the position, within the clip; a source that plays carries on from there, a
    // stopped one starts there on the next Play.
    void SetTime(float seconds);

    // True while the clip plays, waits for its delay, or a one-shot still sounds; false
    // while paused.
    bool IsPlaying() const;
    bool paused() const { return paused_; }

    // Plays the clip from the current position; a source that is already playing starts
    // over from 0. Without a clip, nothing happens.
    void Play();
    // Plays after `seconds` of real time (now, for 0 or less); a playing source is stopped
    // first and starts over when the delay ends.
    void PlayDelayed(float seconds);
    // Plays `clip` once, over whatever else this source plays, at volume x `volumeScale`;
    // leaves the source's clip and position alone.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
    // Pause keeps the position and any delay still to run; UnPause carries on from there.
    void Pause();
    void UnPause();
    // Stops the clip and the one-shots; position back to 0.
    void Stop();

    void OnEnable() override;
    void OnDisable() override;
    void Tick(float deltaTime, float unscaledDeltaTime) override;

private:
    enum class State { Stopped, Delayed, Playing };

    AudioOutput::Voice MainVoice() const;
    // The output that heard this source start, if any.
    AudioOutput* Output() const;
    // The output of the scene's AudioListener, looked up if not known yet; null without one.
    AudioOutput* FindOutput();
    void StartMainVoice();
    void NotifyChanged();
    float ClipLength() const;

    const AudioClip* clip_ = nullptr;
    const AudioMixerGroup* group_ = nullptr;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    State state_ = State::Stopped;
    bool paused_ = false;
    float time_ = 0.0f;
    float delay_ = 0.0f;
    // Seconds of clip left for each one-shot still sounding.
    std::vector<float> oneShots_;
    bool ticking_ = false;
    Ref<Component> listener_;
};

}  // namespace engine
