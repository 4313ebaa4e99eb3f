#pragma once

#include <string_view>

namespace engine {
class AudioMixer;
class AudioMixerGroup;
class Log;
class SettingsStore;
}  // namespace engine

// The stored volume settings and the sound channels: a class-wide service that knows the
// run's mixer (whose groups are the channels: "Music", "AmbInGame", "AmbMenu", "SndFx")
// and keeps the player's two switches, music on/off and sound effects on/off, stored as
// float settings:
//
//   "Music": 100 when on, -80 when off
//   "SndFx": the mixer's "SndFx" level read at start-up when on, -80 when off
//
// A setting not stored yet reads as 0, which counts as on. A switch turned off really
// silences its group (the level goes to -80 dB, and back to the mixer's start-up level when
// turned on), and a stored -80 silences it from the start: so music switched off in a match
// stops the match's music at once, and effects switched off stop what already plays. Music
// off also pauses the menu music and holds the music's changes (see GeneralAudioController).
//
// The service is bound to the run's mixer, settings store and log with Bind (the music
// controller does this for its lifetime) and let go with Unbind. Initialize runs once per
// binding and is run by the first use; an unbound service has no mixer or store: levels
// read as 0, there are no groups, and the switches only flip.
class AudioManager {
public:
    static constexpr std::string_view musicParameter = "Music";
    static constexpr std::string_view sndFxParameter = "SndFx";
    static constexpr float musicOnValue = 100.0f;
    static constexpr float mutedValue = -80.0f;

    // `mixer` may be null (an unreadable mixer asset); the others outlive the binding.
    static void Bind(engine::AudioMixer* mixer, engine::SettingsStore& settings, engine::Log& log);
    static void Unbind();
    static bool IsBound();

    static void Initialize();

    static bool SndfxMuted();
    static bool MusicMuted();
    // The settings and pause screens' switches.
    static void ToggleMusicVolume();
    static void ToggleSndfxVolume();

    // A mixer parameter in dB; 0 without a mixer or such a parameter.
    static float GetVolume(std::string_view parameter);
    // Sets a mixer parameter in dB.
    static void SetVolume(std::string_view parameter, float volume);
    // Sets it, and stores it as the float setting of the same name.
    static void SetAndSaveVolume(std::string_view parameter, float volume);

    // The mixer group of that name; null (one log line) when the mixer has none.
    static const engine::AudioMixerGroup* GetAudioMixerGroup(std::string_view mixerGroup);
};
