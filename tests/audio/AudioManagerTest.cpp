/*
 * Checks the music and effects switches, which act on a mixer and are remembered in the settings.
 * AudioManager is used through static calls, so a test prepares the mixer or the store, binds
 * both, toggles, and then reads the stored value and the channel's gain. A stored -80 means off
 * and is honoured at the next bind. The two switches differ when turned on again: music stores
 * 100, effects store the mixer's starting level.
 */
#include "audio/AudioManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Log.h"
#include "engine/storage/MemorySettingsBackend.h"
#include "engine/storage/SettingsStore.h"

namespace {

// The service bound to the game's own mixer asset and a fresh settings store, as the
// music controller binds it for a run.
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest()
        : settings(std::make_unique<engine::MemorySettingsBackend>(), log), mixer(LoadMixer()) {}
    // The static service outlives the fixture, so it must let go of the mixer and the settings
    // before they are destroyed. A destructor's body runs ahead of the destruction of members.
    ~AudioManagerTest() override { AudioManager::Unbind(); }

    static std::unique_ptr<engine::AudioMixer> LoadMixer() {
        std::ifstream file(std::string(BELLHOP_ASSETS_DIR) + "/Audio/Mixer.json");
        std::stringstream text;
        text << file.rdbuf();
        auto mixer = engine::AudioMixer::FromJson("Audio/Mixer", text.str(), "Mixer.json");
        EXPECT_TRUE(mixer) << mixer.Error();
        return std::move(mixer).Value();
    }

    // Kept out of the constructor so that a test can first set mixer levels or stored switches;
    // the level found at binding is the one that switching on restores.
    void Bind() { AudioManager::Bind(mixer.get(), settings, log); }
    // Gain is a linear factor and the mixer's levels are decibels: 0 dB reads as 1.0, and a
    // channel switched off as 0.0.
    float EffectsGain() const { return mixer->FindGroup("SndFx")->Gain(); }
    float MusicGain() const { return mixer->FindGroup("Music")->Gain(); }

    // The log is declared first because members are built in this order and the settings store is
    // given it.
    engine::Log log;
    engine::SettingsStore settings;
    std::unique_ptr<engine::AudioMixer> mixer;
};

TEST_F(AudioManagerTest, OnAFirstStartBothSwitchesShowOn) {
    Bind();
    EXPECT_FALSE(AudioManager::MusicMuted());
    EXPECT_FALSE(AudioManager::SndfxMuted());
    EXPECT_FLOAT_EQ(EffectsGain(), 1.0f);
}

TEST_F(AudioManagerTest, TogglingMusicStoresMinus80ThenAHundredNeverTheMixersLevel) {
    mixer->SetFloat("Music", -6.0f);
    Bind();
    AudioManager::ToggleMusicVolume();
    EXPECT_TRUE(AudioManager::MusicMuted());
    EXPECT_FLOAT_EQ(settings.GetFloat("Music"), -80.0f);
    AudioManager::ToggleMusicVolume();
    EXPECT_FALSE(AudioManager::MusicMuted());
    EXPECT_FLOAT_EQ(settings.GetFloat("Music"), 100.0f);
}

TEST_F(AudioManagerTest, SwitchingMusicOffSilencesItsChannelAndOnRestoresTheStartLevel) {
    mixer->SetFloat("Music", -6.0f);
    Bind();
    AudioManager::ToggleMusicVolume();
    EXPECT_FLOAT_EQ(MusicGain(), 0.0f);
    AudioManager::ToggleMusicVolume();
    // The mixer goes back to -6 dB while the store holds 100, so the stored number is a mark for
    // "on" and not a level to apply.
    EXPECT_FLOAT_EQ(AudioManager::GetVolume("Music"), -6.0f);
    EXPECT_FLOAT_EQ(settings.GetFloat("Music"), 100.0f) << "the switch's own value is stored";
}

TEST_F(AudioManagerTest, MusicSwitchedOffInAnEarlierRunIsSilentFromTheStart) {
    // Written before binding, this stands for the choice saved by a previous run.
    settings.SetFloat("Music", -80.0f);
    Bind();
    EXPECT_TRUE(AudioManager::MusicMuted());
    EXPECT_FLOAT_EQ(MusicGain(), 0.0f);
    AudioManager::ToggleMusicVolume();
    EXPECT_FLOAT_EQ(MusicGain(), 1.0f);
}

TEST_F(AudioManagerTest, SwitchingEffectsOffSilencesTheirChannelAndOnRestoresTheStartLevel) {
    mixer->SetFloat("SndFx", -4.0f);
    Bind();
    AudioManager::ToggleSndfxVolume();
    EXPECT_TRUE(AudioManager::SndfxMuted());
    EXPECT_FLOAT_EQ(settings.GetFloat("SndFx"), -80.0f);
    EXPECT_FLOAT_EQ(EffectsGain(), 0.0f);
    AudioManager::ToggleSndfxVolume();
    EXPECT_FALSE(AudioManager::SndfxMuted());
    // Unlike music, effects store the real level, here -4 dB.
    EXPECT_FLOAT_EQ(settings.GetFloat("SndFx"), -4.0f);
    EXPECT_FLOAT_EQ(AudioManager::GetVolume("SndFx"), -4.0f);
}

TEST_F(AudioManagerTest, EffectsSwitchedOffInAnEarlierRunAreSilentFromTheStart) {
    settings.SetFloat("SndFx", -80.0f);
    Bind();
    EXPECT_TRUE(AudioManager::SndfxMuted());
    EXPECT_FLOAT_EQ(EffectsGain(), 0.0f);
    AudioManager::ToggleSndfxVolume();
    EXPECT_FLOAT_EQ(EffectsGain(), 1.0f) << "back to the mixer's own level, 0 dB";
}

TEST_F(AudioManagerTest, ChannelsAreTheMixersGroupsAndAnUnknownOneIsOneLogLine) {
    Bind();
    AudioManager::Initialize();
    int lines = 0;
    // Counting begins after Initialize, so lines logged during set-up do not matter; the four
    // known names must add none.
    engine::Subscription counting =
        log.OnMessage().Subscribe([&lines](engine::LogLevel, std::string_view) { ++lines; });
    for (const char* name : {"Music", "AmbInGame", "AmbMenu", "SndFx"}) {
        ASSERT_NE(AudioManager::GetAudioMixerGroup(name), nullptr) << name;
        EXPECT_EQ(AudioManager::GetAudioMixerGroup(name)->name(), name);
    }
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(AudioManager::GetAudioMixerGroup("Voices"), nullptr);
    EXPECT_EQ(lines, 1);
}

TEST_F(AudioManagerTest, WithoutAMixerLevelsReadZeroAndTheSwitchesStillWork) {
    // With no mixer the switch state has to rest on the settings alone, and a volume of 0 is the
    // fallback answer.
    AudioManager::Bind(nullptr, settings, log);
    EXPECT_FLOAT_EQ(AudioManager::GetVolume("SndFx"), 0.0f);
    EXPECT_EQ(AudioManager::GetAudioMixerGroup("SndFx"), nullptr);
    AudioManager::ToggleSndfxVolume();
    EXPECT_TRUE(AudioManager::SndfxMuted());
    EXPECT_FLOAT_EQ(settings.GetFloat("SndFx"), -80.0f);
}

}  // namespace
