#pragma once

namespace engine {

class AudioClip;
class AudioMixerGroup;
class AudioSource;

// Where sound goes: the platform implements this to make the engine's sources audible (the
// desktop build through its sound device; headless runs and tests use NullAudioOutput).
// Sources keep their own time, so an output only follows what it is told. Every call comes
// from the main thread, during the frame.
//
// A source's address identifies its voices; a source stops all of them (OnVoiceStopped
// with `oneShotsToo`) before it goes away, and is never reached through that address after.
class AudioOutput {
public:
    struct Voice {
        const AudioSource* source = nullptr;
        const AudioClip* clip = nullptr;
        float position = 0.0f;  // seconds into the clip
        float volume = 1.0f;    // the source's volume (times the one-shot's scale)
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        // Its gain applies on top of `volume`; null plays without a group.
        const AudioMixerGroup* group = nullptr;
    };

    virtual ~AudioOutput() = default;

    // The source's main voice starts, restarts or jumps to `voice.position`.
    virtual void OnVoiceStarted(const Voice& voice) = 0;
    // Volume, pitch, loop or group of the main voice changed while it plays.
    virtual void OnVoiceChanged(const Voice& voice) = 0;
    // Every voice of the source pauses or carries on.
    virtual void OnVoicePaused(const AudioSource& source, bool paused) = 0;
    // The main voice stops (at its end, or because it was stopped); with `oneShotsToo` the
    // source's one-shots stop as well.
    virtual void OnVoiceStopped(const AudioSource& source, bool oneShotsToo) = 0;
    // A one-shot: plays once to its end over whatever else the source plays.
    virtual void OnOneShot(const Voice& voice) = 0;
};

}  // namespace engine
