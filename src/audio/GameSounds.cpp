/*
 * Loads the game's mixer and clips once and hands the clips out by enum value. Load takes the
 * mixer first and gives up without a usable one, while a clip that cannot be loaded is logged and
 * kept as null. The path tables, the clip arrays and the enums share one index, which PathOf and
 * Get rely on.
 */
#include "audio/GameSounds.h"

#include <optional>
#include <string>

#include "audio/AudioManager.h"
#include "audio/BaseAudio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

// Indexed by the value of Music: the entry at index 2, "Audio/Music/Gameplay", is loaded for the
// value 2. A new track needs its path at the same place as its enum value.
constexpr std::string_view musicPaths[] = {"Audio/Music/Menu", "Audio/Music/Gacha",
                                           "Audio/Music/Gameplay", "Audio/Music/GameplayFast"};

// Has to follow the order of the Effect enum. Swapping two entries here without their enum values
// gives the two effects each other's sounds.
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
                                            "Audio/Sfx/FillingBar",
                                            "Audio/Sfx/Sweep",
                                            "Audio/Sfx/SecretRoom"};

// These catch a missing or an extra path but not two in the wrong order, since only the counts are
// compared.
static_assert(std::size(musicPaths) == static_cast<size_t>(GameSounds::Music::Count));
static_assert(std::size(effectPaths) == static_cast<size_t>(GameSounds::Effect::Count));

const engine::AudioClip* LoadClip(engine::Resources& resources, engine::Log& log,
                                  std::string_view path) {
    engine::Result<const engine::AudioClip*> clip = resources.LoadAudioClip(path);
    if (!clip) {
        // One bad sound does not stop the game from loading. The null goes into the clip's slot,
        // so callers of Get have to allow for it.
        log.Error("Sound " + std::string(path) + " stays silent: " + clip.Error());
        return nullptr;
    }
    return clip.Value();
}

// What the game needs of the mixer beyond its being well formed: a group for every sound
// channel, and the two parameters the volume settings set.
std::optional<std::string> CheckMixer(const engine::AudioMixer& mixer) {
    using Channel = BaseAudio::AudioChannel;
    // The names come from ChannelName, which the audio sources use as well, so the groups checked
    // here are the ones they will look up. The first fault ends the check, which keeps the report
    // to one line.
    for (Channel channel : {Channel::Music, Channel::AmbInGame, Channel::AmbMenu, Channel::SndFx}) {
        std::string_view name = BaseAudio::ChannelName(channel);
        if (mixer.FindGroup(name) == nullptr) {
            return "groups: no group named '" + std::string(name) +
                   "' (the sounds of that channel play through it)";
        }
    }
    for (std::string_view parameter :
         {AudioManager::musicParameter, AudioManager::sndFxParameter}) {
        float level = 0.0f;
        // Only whether the parameter exists matters; the level read is dropped.
        if (!mixer.GetFloat(parameter, level)) {
            return "groups: no group is exposed as '" + std::string(parameter) +
                   "' (the volume setting of that name sets it)";
        }
    }
    return std::nullopt;
}

// The mixer of "Audio/Mixer", or the one line saying why the game cannot use it.
engine::Result<std::unique_ptr<engine::AudioMixer>> LoadMixer(engine::Resources& resources) {
    using Loaded = engine::Result<std::unique_ptr<engine::AudioMixer>>;
    engine::Result<std::string> text = resources.LoadRecordText(GameSounds::mixerPath);
    if (!text) {
        return Loaded::Failure(text.Error());
    }
    // Value() is taken without a test because the text of this record has just been read. The
    // file's name serves the messages of the parser and of the check below.
    std::string file = resources.FileOf(GameSounds::mixerPath, ".json").Value();
    Loaded mixer =
        engine::AudioMixer::FromJson(std::string(GameSounds::mixerPath), text.Value(), file);
    // A mixer that could not be parsed skips the check and goes back with the parser's own error.
    if (mixer) {
        if (std::optional<std::string> fault = CheckMixer(*mixer.Value())) {
            // For a mixer without the "AmbMenu" group the message is the file's name, then
            // "groups: no group named 'AmbMenu'" and the reason.
            return Loaded::Failure(file + ": " + *fault);
        }
    }
    return mixer;
}

}  // namespace

// Both are defined here, where engine::AudioMixer is a complete type, as destroying the mixer that
// mixer_ owns requires.
GameSounds::GameSounds() = default;
GameSounds::~GameSounds() = default;

engine::Result<std::unique_ptr<GameSounds>> GameSounds::Load(engine::Resources& resources,
                                                             engine::Log& log) {
    // The mixer comes before the clips, so an unusable one ends the load before any sound is read.
    engine::Result<std::unique_ptr<engine::AudioMixer>> mixer = LoadMixer(resources);
    if (!mixer) {
        return engine::Result<std::unique_ptr<GameSounds>>::Failure(mixer.Error());
    }
    auto sounds = std::make_unique<GameSounds>();
    sounds->mixer_ = std::move(mixer).Value();
    // The loop runs to the array's size but also reads the path table, so the two have to be
    // equally long. The same holds for the effects below.
    for (size_t i = 0; i < sounds->music_.size(); ++i) {
        sounds->music_[i] = LoadClip(resources, log, musicPaths[i]);
    }
    for (size_t i = 0; i < sounds->effects_.size(); ++i) {
        sounds->effects_[i] = LoadClip(resources, log, effectPaths[i]);
    }
    return sounds;
}

std::string_view GameSounds::PathOf(Music music) {
    // Count is no valid argument here or in the lookups below: it is one past the last entry, and
    // the index is not checked.
    return musicPaths[static_cast<size_t>(music)];
}

std::string_view GameSounds::PathOf(Effect effect) {
    return effectPaths[static_cast<size_t>(effect)];
}

const engine::AudioClip* GameSounds::Get(Music music) const {
    // The clips are held by plain pointer and not freed here; a null means the clip failed to
    // load.
    return music_[static_cast<size_t>(music)];
}

const engine::AudioClip* GameSounds::Get(Effect effect) const {
    return effects_[static_cast<size_t>(effect)];
}

const engine::AudioClip* GameSounds::ClipOf(const GameSounds* sounds, Effect effect) {
    // Lets a caller without loaded sounds ask all the same: a null `sounds` and a clip that failed
    // to load both give null.
    return sounds != nullptr ? sounds->Get(effect) : nullptr;
}
