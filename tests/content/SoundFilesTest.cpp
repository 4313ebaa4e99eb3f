#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/GameSounds.h"
#include "content/OggFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"

namespace {

// The listen-check by measurement: every sound the game plays, as the build rendered it.
// Each file lasts exactly its clip's length, peaks and sounds within its kind's range, and
// never clips; a loop joins its end to its start without a jump.
struct Ranges {
    float peakMinDb, peakMaxDb;
    // Loudness: RMS over the whole clip for music and loops; for one-shots, the loudest
    // 50 ms, so that a short click and a long chime are measured alike.
    float loudMinDb, loudMaxDb;
};

constexpr Ranges musicRanges{-12.0f, -1.0f, -23.0f, -17.0f};
constexpr Ranges effectRanges{-12.0f, -2.0f, -26.0f, -3.0f};
// Sounds heard for long stretches under everything else (the hotel's ambience, the
// elevator's run-up and hum) stay well below the music.
constexpr Ranges bedRanges{-24.0f, -10.0f, -34.0f, -18.0f};

bool IsBed(const std::string& path) {
    for (const char* name : {"HotelAmbience", "ElevatorUpStart", "ElevatorUpLoop",
                             "ElevatorDownStart", "ElevatorDownLoop"}) {
        if (path.size() > std::strlen(name) &&
            path.compare(path.size() - std::strlen(name), std::string::npos, name) == 0) {
            return true;
        }
    }
    return false;
}

float Db(float gain) {
    return gain > 0.0f ? 20.0f * std::log10(gain) : -200.0f;
}

struct Measured {
    float peak = 0.0f;
    float rms = 0.0f;
    float loudest50ms = 0.0f;
};

Measured Measure(const OggFile& ogg) {
    Measured m;
    double sum = 0.0;
    for (float s : ogg.samples) {
        m.peak = std::max(m.peak, std::abs(s));
        sum += static_cast<double>(s) * s;
    }
    m.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(ogg.samples.size())));
    size_t window = static_cast<size_t>(ogg.sampleRate / 20) * static_cast<size_t>(ogg.channels);
    for (size_t start = 0; start + window <= ogg.samples.size(); start += window / 2) {
        double part = 0.0;
        for (size_t i = start; i < start + window; ++i) {
            part += static_cast<double>(ogg.samples[i]) * ogg.samples[i];
        }
        m.loudest50ms = std::max(m.loudest50ms,
                                 static_cast<float>(std::sqrt(part / static_cast<double>(window))));
    }
    return m;
}

struct Clip {
    std::string path;
    bool music = false;
};

std::vector<Clip> AllClips() {
    std::vector<Clip> clips;
    for (int i = 0; i < static_cast<int>(GameSounds::Music::Count); ++i) {
        clips.push_back({std::string(GameSounds::PathOf(static_cast<GameSounds::Music>(i))), true});
    }
    for (int i = 0; i < static_cast<int>(GameSounds::Effect::Count); ++i) {
        clips.push_back(
            {std::string(GameSounds::PathOf(static_cast<GameSounds::Effect>(i))), false});
    }
    return clips;
}

void PrintTo(const Clip& clip, std::ostream* out) {
    *out << clip.path;
}

class SoundFilesTest : public ::testing::TestWithParam<Clip> {
protected:
    engine::Resources resources{BELLHOP_ASSETS_DIR};
};

TEST_P(SoundFilesTest, LastsItsLengthPeaksAndSoundsWithinItsRangeAndNeverClips) {
    const Clip& clip = GetParam();
    auto description = resources.LoadAudioClip(clip.path);
    ASSERT_TRUE(description) << description.Error();
    const engine::AudioClip& asset = *description.Value();
    bool loops = asset.Description().find("\"loop\": true") != std::string::npos || clip.music;
    OggFile ogg = OggFile::Read(std::filesystem::path(BELLHOP_SOUNDS_DIR) / (clip.path + ".ogg"));
    ASSERT_TRUE(ogg.error.empty()) << ogg.error;
    EXPECT_EQ(ogg.sampleRate, 44100);
    EXPECT_EQ(ogg.channels, clip.music ? 2 : 1);
    EXPECT_EQ(static_cast<long>(ogg.frames()), std::lround(asset.Length() * 44100.0f))
        << "the engine counts on the clip's length";

    Measured m = Measure(ogg);
    bool bed = IsBed(clip.path);
    Ranges ranges = clip.music ? musicRanges : bed ? bedRanges : effectRanges;
    EXPECT_LT(m.peak, 0.999f) << "clips";
    EXPECT_GE(Db(m.peak), ranges.peakMinDb);
    EXPECT_LE(Db(m.peak), ranges.peakMaxDb);
    float loudness = loops || bed ? m.rms : m.loudest50ms;
    EXPECT_GE(Db(loudness), ranges.loudMinDb);
    EXPECT_LE(Db(loudness), ranges.loudMaxDb);

    if (loops) {
        // The step from the last frame to the first is no bigger than the clip's own
        // steps between neighbouring frames usually are.
        double steps = 0.0;
        for (size_t i = static_cast<size_t>(ogg.channels); i < ogg.samples.size(); ++i) {
            double step = ogg.samples[i] - ogg.samples[i - static_cast<size_t>(ogg.channels)];
            steps += step * step;
        }
        float typical =
            static_cast<float>(std::sqrt(steps / static_cast<double>(ogg.samples.size())));
        for (int c = 0; c < ogg.channels; ++c) {
            float seam =
                std::abs(ogg.samples[static_cast<size_t>(c)] -
                         ogg.samples[ogg.samples.size() - static_cast<size_t>(ogg.channels) +
                                     static_cast<size_t>(c)]);
            EXPECT_LE(seam, 4.0f * typical + 0.002f) << "channel " << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rendered, SoundFilesTest, ::testing::ValuesIn(AllClips()),
                         [](const ::testing::TestParamInfo<Clip>& info) {
                             std::string name =
                                 info.param.path.substr(info.param.path.rfind('/') + 1);
                             return name;
                         });

TEST(SoundFilesTest, TheFastMatchMusicIsTheSameTuneInLessTime) {
    engine::Resources resources(BELLHOP_ASSETS_DIR);
    auto normal = resources.LoadAudioClip(GameSounds::PathOf(GameSounds::Music::Gameplay));
    auto fast = resources.LoadAudioClip(GameSounds::PathOf(GameSounds::Music::GameplayFast));
    ASSERT_TRUE(normal && fast);
    EXPECT_NE(fast.Value()->Description().find("\"score\": \"Audio/Music/Gameplay\""),
              std::string::npos);
    EXPECT_LT(fast.Value()->Length(), normal.Value()->Length());
}

}  // namespace
