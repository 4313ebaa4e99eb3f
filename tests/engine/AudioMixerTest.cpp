/*
 * Checks that AudioMixer builds its groups from JSON, reads and sets their volume through exposed
 * parameter names, turns decibels into gain and refuses bad records with a message that points at
 * the faulty member. The tests feed it short JSON texts written here, apart from the last, which
 * loads the game's own mixer record and checks the channels and parameters in it.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace {

using engine::AudioMixer;
using engine::AudioMixerGroup;

// Records a failure and returns null when the text is refused, so callers assert on the pointer
// before they use it.
std::unique_ptr<AudioMixer> Load(const char* text) {
    auto mixer = AudioMixer::FromJson("Audio/Mixer", text, "Audio/Mixer.json");
    EXPECT_TRUE(mixer.Ok()) << mixer.Error();
    return mixer.Ok() ? std::move(mixer).Value() : nullptr;
}

// Music is exposed under a name other than its own and SndFx is not exposed at all, which lets the
// tests tell group names from parameter names.
const char* const twoChannels = R"({"groups": [
    {"name": "Music", "volume": -6, "exposedAs": "MusicVolume"},
    {"name": "SndFx"}
]})";

TEST(AudioMixerTest, ExposedParametersReadAndWriteTheirGroupsVolume) {
    std::unique_ptr<AudioMixer> mixer = Load(twoChannels);
    ASSERT_NE(mixer, nullptr);
    std::vector<std::string> changed;
    auto subscription = mixer->OnGroupVolumeChanged().Subscribe(
        [&](const AudioMixerGroup& group) { changed.push_back(group.name()); });

    // A value no group has, so the check shows that GetFloat really wrote to it. It is set again
    // further down to show that a failed GetFloat leaves it alone.
    float level = 123.0f;
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", level));
    EXPECT_FLOAT_EQ(level, -6.0f);
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -80.0f));
    EXPECT_FLOAT_EQ(mixer->FindGroup("Music")->volumeDb(), -80.0f);
    // Setting the value it already has still succeeds, but must not raise the event a second time.
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -80.0f));
    EXPECT_EQ(changed, (std::vector<std::string>{"Music"})) << "raised once, for a change";

    level = 123.0f;
    EXPECT_FALSE(mixer->GetFloat("SndFx", level)) << "a group is not a parameter";
    EXPECT_FLOAT_EQ(level, 123.0f);
    EXPECT_FALSE(mixer->SetFloat("Nothing", 0.0f));
    EXPECT_EQ(mixer->FindGroup("Nothing"), nullptr);
}

TEST(AudioMixerTest, GroupGainFollowsDecibels) {
    // Gain is 10 to the power of decibels / 20: -20 gives 0.1 and -6.0206 gives 0.5. From -80
    // downwards a group is expected to be silent.
    const std::pair<float, float> cases[] = {
        {0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-80.0f, 0.0f}, {-100.0f, 0.0f}};
    for (const auto& [decibels, gain] : cases) {
        EXPECT_NEAR(AudioMixerGroup("G", decibels, "").Gain(), gain, 1e-4f) << decibels;
    }
}

TEST(AudioMixerTest, BadMixersAreRefusedWithTheMemberAtFault) {
    // Each text has one fault, paired with a part of the message it must cause. Groups are counted
    // from 0, so a clash between two groups is reported at the second, groups[1].
    const std::pair<const char*, const char*> cases[] = {
        {R"({"groups": []})", "Audio/Mixer.json: groups: a mixer needs at least one group"},
        {R"({"groups": [{"volume": 0}]})", "groups[0]: a group needs a \"name\""},
        {R"({"groups": [{"name": "A"}, {"name": "A"}]})", "groups[1]: a second group named"},
        {R"({"groups": [{"name": "A", "exposedAs": "V"}, {"name": "B", "exposedAs": "V"}]})",
         "groups[1]: a second group exposed as \"V\""},
        {R"({"groups": [{"name": "A", "volume": "loud"}]})", "groups[0].volume: expected a number"},
        {R"({"groups": [{"name": "A", "gain": 1}]})", "groups[0].gain: unknown member"},
    };
    for (const auto& [text, expected] : cases) {
        auto mixer = AudioMixer::FromJson("Audio/Mixer", text, "Audio/Mixer.json");
        // Ends the test if a bad text is accepted, since there would be no error to read on the
        // next line.
        ASSERT_FALSE(mixer.Ok()) << expected;
        EXPECT_NE(mixer.Error().find(expected), std::string::npos) << mixer.Error();
    }
}

TEST(AudioMixerTest, TheGamesMixerHasTheFourChannelsAndTwoLevels) {
    engine::Resources resources(BELLHOP_ASSETS_DIR);
    auto text = resources.LoadRecordText("Audio/Mixer");
    ASSERT_TRUE(text.Ok()) << text.Error();
    std::unique_ptr<AudioMixer> mixer = Load(text.Value().c_str());
    ASSERT_NE(mixer, nullptr);
    // In this record Music and SndFx are names of groups and of parameters too, while the two
    // ambience channels are looked up as groups only.
    for (const char* channel : {"Music", "AmbInGame", "AmbMenu", "SndFx"}) {
        EXPECT_NE(mixer->FindGroup(channel), nullptr) << channel;
    }
    for (const char* parameter : {"Music", "SndFx"}) {
        // Starts away from the expected 0, so a parameter that was never written cannot pass.
        float level = -1.0f;
        EXPECT_TRUE(mixer->GetFloat(parameter, level)) << parameter;
        EXPECT_FLOAT_EQ(level, 0.0f) << parameter;
    }
}

}  // namespace
