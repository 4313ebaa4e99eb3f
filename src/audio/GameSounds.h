#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {
class AudioClip;
class AudioMixer;
class Log;
class Resources;
}  // namespace engine

// Every sound of the game, read once at start-up from assets/Audio/: the mixer
// ("Audio/Mixer", its groups are the sound channels) and each clip by its role. A clip's
// file there describes how the build renders it (a note score, or the parameters of an
// effect) and gives its length; the rendered files are played by the platform.
//
// The mixer is content the game cannot run well without: one that is missing, cannot be read,
// or lacks a group for a sound channel or one of the two volume parameters stops the loading
// with one line naming the file and the member. A clip that cannot be read is one error
// line naming the file, and stays null: that sound is silent, and the game goes on. A
// default-made GameSounds has nothing in it (runs and tests without sound).
class GameSounds {
public:
    enum class Music { Menu, Gacha, Gameplay, GameplayFast, Count };
    enum class Effect {
        ElevatorUpStart,
        ElevatorUpLoop,
        ElevatorDownStart,
        ElevatorDownLoop,
        ElevatorStop1,
        ElevatorStop2,
        DoorOpen1,
        DoorOpen2,
        DoorOpen3,
        Combo,
        Coins,
        Perfect,
        Good,
        Meh,
        Siren,
        HotelAmbience,
        Flip1,
        Flip2,
        GameOver,
        ThiefIntro,
        ThiefSteal,
        ThiefHit,
        EventButton,
        GachaMachine,
        Padlock,
        Knock1,
        Knock2,
        Knock3,
        ButtonClick,
        PopupVoice,
        PopupOut,
        FillingBar,
        Sweep,
        SecretRoom,
        Count
    };
    static constexpr std::string_view mixerPath = "Audio/Mixer";

    static engine::Result<std::unique_ptr<GameSounds>> Load(engine::Resources& resources,
                                                            engine::Log& log);
    GameSounds();
    ~GameSounds();
    GameSounds(const GameSounds&) = delete;
    GameSounds& operator=(const GameSounds&) = delete;

    // The resource path of each clip ("Audio/Music/Menu", "Audio/Sfx/Coins").
    static std::string_view PathOf(Music music);
    static std::string_view PathOf(Effect effect);

    // Null only in a default-made GameSounds.
    engine::AudioMixer* mixer() const { return mixer_.get(); }
    // Null when the clip could not be read.
    const engine::AudioClip* Get(Music music) const;
    const engine::AudioClip* Get(Effect effect) const;
    // The clip of `sounds`, or null for a run without sounds: what the scene builders call.
    static const engine::AudioClip* ClipOf(const GameSounds* sounds, Effect effect);

private:
    std::unique_ptr<engine::AudioMixer> mixer_;
    std::array<const engine::AudioClip*, static_cast<size_t>(Music::Count)> music_{};
    std::array<const engine::AudioClip*, static_cast<size_t>(Effect::Count)> effects_{};
};
