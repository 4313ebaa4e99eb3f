/*
 * Keeps the music and effects switches in one file-wide State and applies them to the mixer and
 * the settings store. Bind resets that state; the first switch or group query then runs
 * Initialize, which notes the mixer's own levels and silences what was stored as off. The toggles
 * go back to those noted levels. GetVolume and SetVolume do not run Initialize, which lets
 * Initialize use them itself.
 */
#include "audio/AudioManager.h"

#include <string>

#include "audio/GeneralAudioController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace {

// `settings` doubles as the sign of being bound, since a bound service may have a null mixer. The
// two original volumes are in dB.
struct State {
    engine::AudioMixer* audioMixer = nullptr;
    engine::SettingsStore* settings = nullptr;
    engine::Log* log = nullptr;
    float sndfxOriginalVolume = 0.0f;
    float musicOriginalVolume = 0.0f;
    bool isSndFxMuted = false;
    bool isMusicMuted = false;
    bool isInitialized = false;
};

State state;

float Stored(std::string_view key) {
    return state.settings != nullptr ? state.settings->GetFloat(key) : 0.0f;
}

void Store(std::string_view key, float value) {
    if (state.settings != nullptr) {
        state.settings->SetFloat(key, value);
    }
}

}  // namespace

void AudioManager::Bind(engine::AudioMixer* mixer, engine::SettingsStore& settings,
                        engine::Log& log) {
    // This clears isInitialized too, so the next use reads levels and switches from the new mixer
    // and store.
    state = State{};
    state.audioMixer = mixer;
    state.settings = &settings;
    state.log = &log;
}

void AudioManager::Unbind() {
    state = State{};
}

bool AudioManager::IsBound() {
    return state.settings != nullptr;
}

void AudioManager::Initialize() {
    if (state.isInitialized) {
        return;
    }
    state.isInitialized = true;
    // Read before the muting below. With the mixer at -5 and -80 stored, -5 is noted and the level
    // then goes to -80; in the other order, switching on would bring back -80.
    state.sndfxOriginalVolume = GetVolume(sndFxParameter);
    state.musicOriginalVolume = GetVolume(musicParameter);
    // Only exactly -80 counts as off. Any other stored number means on and is not used as a level.
    state.isSndFxMuted = Stored(sndFxParameter) == mutedValue;
    state.isMusicMuted = Stored(musicParameter) == mutedValue;
    // Switched off in an earlier run: silent from the first sound on.
    if (state.isSndFxMuted) {
        SetVolume(sndFxParameter, mutedValue);
    }
    if (state.isMusicMuted) {
        SetVolume(musicParameter, mutedValue);
    }
    if (state.log != nullptr) {
        state.log->Info(std::string("Value ") + (state.isMusicMuted ? "True" : "False"));
    }
}

bool AudioManager::SndfxMuted() {
    Initialize();
    return state.isSndFxMuted;
}

bool AudioManager::MusicMuted() {
    Initialize();
    return state.isMusicMuted;
}

void AudioManager::ToggleMusicVolume() {
    Initialize();
    GeneralAudioController* music = GeneralAudioController::Instance();
    // The stored values are the switch's own (100 / -80); the group's level is the mixer's.
    if (state.isMusicMuted) {
        SetVolume(musicParameter, state.musicOriginalVolume);
        if (music != nullptr) {
            music->ResumeMenuMusic();
        }
        Store(musicParameter, musicOnValue);
    } else {
        SetVolume(musicParameter, mutedValue);
        if (music != nullptr) {
            music->PauseMenuMusic();
        }
        Store(musicParameter, mutedValue);
    }
    // Flipped last, so a MusicMuted call made while the controller pauses or resumes still gets
    // the old state.
    state.isMusicMuted = !state.isMusicMuted;
}

void AudioManager::ToggleSndfxVolume() {
    Initialize();
    // Effects store the level itself: with a start-up level of -3 the setting alternates between
    // -80 and -3.
    float value = state.isSndFxMuted ? state.sndfxOriginalVolume : mutedValue;
    SetAndSaveVolume(sndFxParameter, value);
    state.isSndFxMuted = !state.isSndFxMuted;
}

float AudioManager::GetVolume(std::string_view parameter) {
    float volume = 0.0f;
    if (state.audioMixer != nullptr) {
        state.audioMixer->GetFloat(parameter, volume);
    }
    return volume;
}

void AudioManager::SetVolume(std::string_view parameter, float volume) {
    if (state.audioMixer != nullptr) {
        state.audioMixer->SetFloat(parameter, volume);
    }
}

void AudioManager::SetAndSaveVolume(std::string_view parameter, float volume) {
    SetVolume(parameter, volume);
    Store(parameter, volume);
}

const engine::AudioMixerGroup* AudioManager::GetAudioMixerGroup(std::string_view mixerGroup) {
    // Run first so that a stored mute is on the mixer before the caller plays anything through the
    // group.
    Initialize();
    if (state.audioMixer == nullptr) {
        // The unreadable mixer was reported when it was loaded.
        return nullptr;
    }
    const engine::AudioMixerGroup* group = state.audioMixer->FindGroup(mixerGroup);
    if (group == nullptr && state.log != nullptr) {
        state.log->Info("Couldn't find AudioMixerGroup named " + std::string(mixerGroup));
    }
    return group;
}
