/*
 * Checks SdlAudioOutput by what it writes: SDL's disk driver puts the mix into a raw file, and the
 * tests read loudness or silence from its bytes. Sources live in a real engine and play through a
 * mixer group whose level is set in decibels, while log lines are collected to count complaints.
 * The driver variables must be set before the output opens, and the output is closed before the
 * mix is read. Sound is mixed on another thread, so the tests wait by polling a condition.
 */
#include "platform/sdl/SdlAudioOutput.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "content/OggFile.h"
#include "engine/TempFolder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"

namespace {

// The real output on SDL's disk driver, which writes the mix to a file as fast as it can
// (SDL_DISKAUDIODELAY=0), or on a driver that cannot open. No sound card is needed.
class SdlAudioOutputTest : public ::testing::Test {
protected:
    SdlAudioOutputTest() : resources(BELLHOP_ASSETS_DIR), mixFile(temp.Path() / "mix.raw") {
        // Subscribed before any output opens, so that lines logged while opening are caught too.
        log = engine.log().OnMessage().Subscribe(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
        auto loaded = engine::AudioMixer::FromJson(
            "Mixer", R"({"groups": [{"name": "SndFx", "exposedAs": "SndFx"}]})", "test");
        mixer = std::move(loaded).Value();
    }
    ~SdlAudioOutputTest() override {
        output.reset();
        // The environment belongs to the whole process; left set, these would steer the driver
        // choice of later tests.
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }

    // A failed assertion here returns from this method only, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void OpenOnDisk(const std::filesystem::path& sounds = BELLHOP_SOUNDS_DIR) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", mixFile.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        output = SdlAudioOutput::Open(engine, sounds);
        // Open falls back to another driver when the asked one fails, so its success alone does
        // not prove that the mix goes to the file.
        ASSERT_EQ(output->driver(), "disk");
        output->WaitUntilLoaded();
    }

    engine::AudioSource& Source(const char* clipPath) {
        engine::AudioSource& source =
            engine.CreateGameObject("Speaker").AddComponent<engine::AudioSource>();
        auto clip = resources.LoadAudioClip(clipPath);
        EXPECT_TRUE(clip) << clip.Error();
        source.SetClip(clip.Value());
        // The tests change levels through this group, so the source has to be routed to it.
        source.SetOutputAudioMixerGroup(mixer->FindGroup("SndFx"));
        return source;
    }

    // Waits (a bounded while, no fixed sleep) for the sound thread.
    static bool Eventually(const std::function<bool()>& condition) {
        // The deadline only bounds a failure; a passing wait ends as soon as the condition holds.
        // The steady clock is not moved by changes to the system time.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::yield();
        }
        return true;
    }

    // Plays the clip through the device, closes it, and gives the largest sample the mix
    // file holds, as a share of full scale.
    float PlayedPeak(engine::AudioSource& source) {
        source.Play();
        EXPECT_TRUE(Eventually([&] { return output->StartDelay(source).has_value(); }));
        // The clip's length of mix and a margin after the voice first sounded.
        uintmax_t from = std::filesystem::file_size(mixFile);
        // Seconds times 44100 times 4 bytes: a clip of one second waits for 1.2 * 44100 * 4 =
        // 211680 bytes beyond the present size. Counting from the present size matters because the
        // driver was writing silence before the voice began.
        uintmax_t needed =
            from + static_cast<uintmax_t>((source.clip()->Length() + 0.2f) * 44100.0f) * 4;
        EXPECT_TRUE(Eventually([&] { return std::filesystem::file_size(mixFile) >= needed; }));
        // Closing ends the writing, so the file no longer grows while it is read.
        output.reset();
        std::ifstream in(mixFile, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        int peak = 0;
        // Steps through 16-bit samples; the bound skips an odd last byte and makes an empty file
        // give a peak of 0.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            int16_t sample = 0;
            std::copy(bytes.begin() + static_cast<long>(i),
                      bytes.begin() + static_cast<long>(i) + 2, reinterpret_cast<char*>(&sample));
            // Widened to int first, because -32768 has no positive counterpart in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        return static_cast<float>(peak) / 32768.0f;
    }

    // The peak of the sound file itself, decoded without the output, as the measure that
    // PlayedPeak is compared with.
    static float FilePeak(const char* clipPath) {
        OggFile ogg = OggFile::Read(std::filesystem::path(BELLHOP_SOUNDS_DIR) /
                                    (std::string(clipPath) + ".ogg"));
        float peak = 0.0f;
        for (float sample : ogg.samples) {
            peak = std::max(peak, std::abs(sample));
        }
        return peak;
    }

    // Declared before mixFile, whose path is built from it in the constructor.
    engine::test::TempFolder temp;
    engine::Engine engine;
    engine::Resources resources;
    std::unique_ptr<engine::AudioMixer> mixer;
    std::filesystem::path mixFile;
    std::vector<std::string> lines;
    // Declared after `lines`, which its callback appends to, so it is destroyed first.
    engine::Subscription log;
    std::unique_ptr<SdlAudioOutput> output;
};

struct LevelCase {
    const char* name;
    float volume;
    float groupDb;
    // The linear factor expected from volume and groupDb together: -6.0206 dB is 10^(-6.0206 / 20)
    // = 0.5. At -80 dB the factor would be 0.0001, which the test's tolerance of 0.01 cannot tell
    // from 0.
    float share;
};

void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << c.name;
}

class SdlAudioOutputLevels : public SdlAudioOutputTest,
                             public ::testing::WithParamInterface<LevelCase> {};

TEST_P(SdlAudioOutputLevels, APlayedEffectReachesTheMixAtItsVolumeTimesItsChannelsLevel) {
    const LevelCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenOnDisk());
    engine::AudioSource& source = Source("Audio/Sfx/Coins");
    source.SetVolume(c.volume);
    // Set before playing, since PlayedPeak takes the loudest sample of the whole file and would
    // catch even a moment at another level.
    mixer->SetFloat("SndFx", c.groupDb);
    float expected = FilePeak("Audio/Sfx/Coins") * c.share * VoiceMixer::masterGain;
    EXPECT_NEAR(PlayedPeak(source), expected, 0.01f);
    // lines.front() is evaluated only when the check fails, so never on an empty list.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

INSTANTIATE_TEST_SUITE_P(Cases, SdlAudioOutputLevels,
                         ::testing::Values(LevelCase{"Full", 1.0f, 0.0f, 1.0f},
                                           LevelCase{"HalfVolume", 0.5f, 0.0f, 0.5f},
                                           LevelCase{"ChannelDown6dB", 1.0f, -6.0206f, 0.5f},
                                           LevelCase{"EffectsSwitchedOff", 1.0f, -80.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SdlAudioOutputTest, SwitchingTheChannelOffSilencesWhatIsAlreadyPlaying) {
    ASSERT_NO_FATAL_FAILURE(OpenOnDisk());
    engine::AudioSource& source = Source("Audio/Sfx/HotelAmbience");
    // Looped, so that the silence found later cannot come from the clip reaching its end.
    source.SetLoop(true);
    source.Play();
    ASSERT_TRUE(Eventually([&] { return output->StartDelay(source).has_value(); }));
    mixer->SetFloat("SndFx", -80.0f);
    engine.Step();
    uintmax_t from = std::filesystem::file_size(mixFile);
    ASSERT_TRUE(Eventually([&] { return std::filesystem::file_size(mixFile) > from + 200000; }));
    output.reset();
    std::ifstream in(mixFile, std::ios::binary);
    // Leaves out the first 8192 bytes after the switch, where sound mixed at the old level may
    // still arrive. As more than 200000 bytes were awaited, over 191000 remain to be checked, and
    // each must be exactly zero.
    in.seekg(static_cast<std::streamoff>(from + 8192));
    std::vector<char> tail((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(std::all_of(tail.begin(), tail.end(), [](char byte) { return byte == 0; }));
}

TEST_F(SdlAudioOutputTest, WithoutASoundDeviceTheGameGoesOnSilentAfterOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    output = SdlAudioOutput::Open(engine, BELLHOP_SOUNDS_DIR);
    // The fallback is SDL's dummy driver, so a device counts as open although nothing is heard.
    EXPECT_TRUE(output->deviceOpen());
    EXPECT_EQ(output->driver(), "dummy");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("No sound device"), std::string::npos) << lines[0];
    engine::AudioSource& source = Source("Audio/Sfx/Coins");
    source.Play();
    engine.Step();
    EXPECT_TRUE(source.IsPlaying());
    // Still one line: playing on the fallback adds no further complaint.
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(SdlAudioOutputTest, AMissingOrUnreadableSoundFileIsOneLineNamingItAndPlaysSilent) {
    std::filesystem::path sounds = temp.Path() / "sounds";
    std::filesystem::create_directories(sounds / "Audio/Sfx");
    std::filesystem::copy_file(std::filesystem::path(BELLHOP_SOUNDS_DIR) / "Audio/Sfx/Coins.ogg",
                               sounds / "Audio/Sfx/Coins.ogg");
    std::ofstream(sounds / "Audio/Sfx/Knock2.ogg") << "not a sound";
    ASSERT_NO_FATAL_FAILURE(OpenOnDisk(sounds));
    // Clips come from the assets folder, not from `sounds`, so both load here and the trouble
    // shows only in the output.
    engine::AudioSource& missing = Source("Audio/Sfx/Knock1");
    engine::AudioSource& broken = Source("Audio/Sfx/Knock2");
    // Played three times over, to show that each bad file is logged once and not at every play.
    for (int i = 0; i < 3; ++i) {
        missing.Play();
        broken.Play();
        engine.Step();
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find((sounds / "Audio/Sfx/Knock1.ogg").string()), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find((sounds / "Audio/Sfx/Knock2.ogg").string()), std::string::npos)
        << lines[1];
    engine::AudioSource& fine = Source("Audio/Sfx/Coins");
    // The output still plays a good file after the two bad ones.
    EXPECT_GT(PlayedPeak(fine), 0.1f);
}

TEST_F(SdlAudioOutputTest, TheListenerGoesQuietWhenTheOutputCloses) {
    ASSERT_NO_FATAL_FAILURE(OpenOnDisk());
    engine::AudioSource& source = Source("Audio/Sfx/HotelAmbience");
    source.SetLoop(true);
    source.Play();
    output.reset();
    // If the closed output were still listening to the source, these calls would reach a destroyed
    // object.
    source.Stop();
    source.Play();
    engine.Step();
    EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
