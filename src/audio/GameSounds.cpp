#include "audio/GameSounds.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

constexpr std::string_view musicPaths[] = {"Audio/Music/Menu", "Audio/Music/Gacha",
                                           "Audio/Music/Gameplay", "Audio/Music/GameplayFast"};

constexpr std::string_view effectPaths[] = {"Audio/Sfx/ElevatorUpStart",
                                            "Audio/Sfx/ElevatorUpLoop",
                                            "Audio/Sfx/ElevatorDownStart",
                                            "Audio/Sfx/ElevatorDownLoop",
                                            "Audio/Sfx/ElevatorStop1",
                                            "Audio/Sfx/ElevatorStop2",
                                            "Audio/Sfx/DoorOpen1",
                                            "Audio/Sfx/DoorOpen2",
                                            "Audio/Sfx/DoorOpen3",
                                            "Audio/Sfx/Combo",
                                            "Audio/Sfx/Coins",
                                            "Audio/Sfx/Perfect",
                                            "Audio/Sfx/Good",
                                            "Audio/Sfx/Meh",
                                            "Audio/Sfx/Siren",
                                            "Audio/Sfx/HotelAmbience",
                                            "Audio/Sfx/Flip1",
                                            "Audio/Sfx/Flip2",
                                            "Audio/Sfx/GameOver",
                                            "Audio/Sfx/ThiefIntro",
                                            "Audio/Sfx/ThiefSteal",
                                            "Audio/Sfx/ThiefHit",
                                            "Audio/Sfx/EventButton",
                                            "Audio/Sfx/GachaMachine",
                                            "Audio/Sfx/Padlock",
                                            "Audio/Sfx/Knock1",
                                            "Audio/Sfx/Knock2",
                                            "Audio/Sfx/Knock3",
                                            "Audio/Sfx/ButtonClick",
                                            "Audio/Sfx/PopupVoice",
                                            "Audio/Sfx/PopupOut",
                                            "Audio/Sfx/FillingBar"};

static_assert(std::size(musicPaths) == static_cast<size_t>(GameSounds::Music::Count));
static_assert(std::size(effectPaths) == static_cast<size_t>(GameSounds::Effect::Count));

const engine::AudioClip* LoadClip(engine::Resources& resources, engine::Log& log,
                                  std::string_view path) {
    engine::Result<const engine::AudioClip*> clip = resources.LoadAudioClip(path);
    if (!clip) {
        log.Error("Sound " + std::string(path) + " stays silent: " + clip.Error());
        return nullptr;
    }
    return clip.Value();
}

}  // namespace

GameSounds::GameSounds() = default;
GameSounds::~GameSounds() = default;

std::unique_ptr<GameSounds> GameSounds::Load(engine::Resources& resources, engine::Log& log) {
    auto sounds = std::make_unique<GameSounds>();
    engine::Result<std::string> text = resources.LoadRecordText(mixerPath);
    if (text) {
        auto mixer = engine::AudioMixer::FromJson(std::string(mixerPath), text.Value(),
                                                  resources.FileOf(mixerPath, ".json").Value());
        if (mixer) {
            sounds->mixer_ = std::move(mixer).Value();
        } else {
            log.Error("No sound channels: " + mixer.Error());
        }
    } else {
        log.Error("No sound channels: " + text.Error());
    }
    for (size_t i = 0; i < sounds->music_.size(); ++i) {
        sounds->music_[i] = LoadClip(resources, log, musicPaths[i]);
    }
    for (size_t i = 0; i < sounds->effects_.size(); ++i) {
        sounds->effects_[i] = LoadClip(resources, log, effectPaths[i]);
    }
    return sounds;
}

std::string_view GameSounds::PathOf(Music music) {
    return musicPaths[static_cast<size_t>(music)];
}

std::string_view GameSounds::PathOf(Effect effect) {
    return effectPaths[static_cast<size_t>(effect)];
}

const engine::AudioClip* GameSounds::Get(Music music) const {
    return music_[static_cast<size_t>(music)];
}

const engine::AudioClip* GameSounds::Get(Effect effect) const {
    return effects_[static_cast<size_t>(effect)];
}
