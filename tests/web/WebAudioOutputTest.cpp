/*
 * Checks the commands that audio sources produce for the browser: starting, changing, pausing and
 * stopping numbered voices. The fixture plays clips through a source on a mixer channel, and
 * Played turns the buffered rows into readable lines and empties the buffer. Each expectation
 * therefore covers only what happened since the previous Played call, so the order of the calls
 * matters.
 */
#include "platform/web/WebAudioOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace {

// A clip needs no sound data here: its JSON states just a length, which is what decides how long a
// one-shot counts as playing.
engine::AudioClip Clip(const char* path, float seconds) {
    auto clip = engine::AudioClip::FromJson(path, "{\"length\": " + std::to_string(seconds) + "}",
                                            std::string(path) + ".json");
    EXPECT_TRUE(clip.Ok()) << clip.Error();
    return std::move(clip).Value();
}

// A speaker on the effects channel, heard through the browser's output.
class WebAudioOutputTest : public ::testing::Test {
protected:
    WebAudioOutputTest()
        : engine(engine::EngineConfig{1, 0.25f}),
          tune(Clip("Audio/Tune", 1.0f)),
          click(Clip("Audio/Click", 0.5f)),
          output(engine) {
        auto loaded = engine::AudioMixer::FromJson(
            "Audio/Mixer", R"({"groups": [{"name": "SndFx", "exposedAs": "SndFx"}]})",
            "Audio/Mixer.json");
        EXPECT_TRUE(loaded.Ok()) << loaded.Error();
        mixer = std::move(loaded).Value();
        speaker = &engine.CreateGameObject("Speaker");
        source = &speaker->AddComponent<engine::AudioSource>();
        source->SetClip(&tune);
        source->SetVolume(0.5f);
        source->SetOutputAudioMixerGroup(mixer->FindGroup("SndFx"));
        // The speaker goes through one frame before a test body plays anything on it.
        engine.Step();
    }

    // The commands so far, one line each, and the buffer cleared as the page clears it.
    std::vector<std::string> Played() {
        std::vector<std::string> lines;
        for (int i = 0; i < output.commandCount(); ++i) {
            // Each command takes rowFloats floats, and its whole numbers are stored as floats too,
            // hence the casts back to int.
            const float* row = output.commands() + i * WebAudioOutput::rowFloats;
            int voice = static_cast<int>(row[WebAudioOutput::VoiceNumber]);
            char line[160];
            // The Flag column changes its meaning with the operation: looping for Start, on or off
            // for Loop, and pause or unpause for Pause.
            switch (static_cast<int>(row[WebAudioOutput::Operation])) {
                case WebAudioOutput::Start:
                    std::snprintf(
                        line, sizeof line, "start %d %s at %.2f gain %.2f%s", voice,
                        output.ClipPath(static_cast<int>(row[WebAudioOutput::ClipNumber])).c_str(),
                        row[WebAudioOutput::Position], row[WebAudioOutput::Level],
                        row[WebAudioOutput::Flag] != 0.0f ? " loop" : "");
                    break;
                case WebAudioOutput::Gain:
                    std::snprintf(line, sizeof line, "gain %d %.2f", voice,
                                  row[WebAudioOutput::Level]);
                    break;
                case WebAudioOutput::Loop:
                    std::snprintf(line, sizeof line, "loop %d %s", voice,
                                  row[WebAudioOutput::Flag] != 0.0f ? "on" : "off");
                    break;
                case WebAudioOutput::Pause:
                    std::snprintf(line, sizeof line, "%s %d",
                                  row[WebAudioOutput::Flag] != 0.0f ? "pause" : "unpause", voice);
                    break;
                default:
                    // Stop has no case of its own, so an operation not named above would also read
                    // as a stop.
                    std::snprintf(line, sizeof line, "stop %d", voice);
                    break;
            }
            lines.emplace_back(line);
        }
        output.Clear();
        return lines;
    }

    // Declared before output, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the engine outlives the output.
    engine::Engine engine;
    engine::AudioClip tune;
    engine::AudioClip click;
    std::unique_ptr<engine::AudioMixer> mixer;
    WebAudioOutput output;
    engine::GameObject* speaker = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(WebAudioOutputTest, VoicesStartChangeAndStopAtTheirSourcesVolumeTimesTheChannel) {
    source->SetLoop(true);
    source->Play();
    EXPECT_EQ(Played(), std::vector<std::string>{"start 1 Audio/Tune at 0.00 gain 0.50 loop"});
    // Changes made on the source itself reach the buffer at once, with no Step in between, unlike
    // the mixer changes below.
    source->SetVolume(0.25f);
    source->SetLoop(false);
    EXPECT_EQ(Played(), (std::vector<std::string>{"gain 1 0.25", "loop 1 off"}));

    // The effects switched off: what plays goes silent at the next frame.
    mixer->SetFloat("SndFx", -80.0f);
    // The mixer's level is picked up during a frame, so the Step is needed before the gain
    // changes. As a factor, -80 dB is 0.0001, which would turn 0.25 into 0.000025 and print as
    // 0.00.
    engine.Step();
    EXPECT_EQ(Played(), std::vector<std::string>{"gain 1 0.00"});
    mixer->SetFloat("SndFx", 0.0f);
    engine.Step();
    EXPECT_EQ(Played(), std::vector<std::string>{"gain 1 0.25"});

    source->Pause();
    source->UnPause();
    EXPECT_EQ(Played(), (std::vector<std::string>{"pause 1", "unpause 1"}));
    // Played again: the old voice stops, a new one starts.
    source->Play();
    // Voice numbers are not reused: the second start gets number 2. It has no "loop" because
    // looping was switched off above.
    EXPECT_EQ(Played(),
              (std::vector<std::string>{"stop 1", "start 2 Audio/Tune at 0.00 gain 0.25"}));
    source->Stop();
    EXPECT_EQ(Played(), std::vector<std::string>{"stop 2"});
    // The tune was started twice but is listed once, so clips keep their number just as pictures
    // do in the draw list export.
    EXPECT_EQ(output.ClipCount(), 1);
}

TEST_F(WebAudioOutputTest, OneShotsStopWithTheirSourceUntilTheyHavePlayedTheirLength) {
    // The one-shot's own scale multiplies the source's volume: 0.5 * 0.5 gives 0.25, and the call
    // without a scale gives 0.50. The second does not stop the first; both voices run side by
    // side.
    source->PlayOneShot(&click, 0.5f);
    source->PlayOneShot(&click);
    EXPECT_EQ(Played(), (std::vector<std::string>{"start 1 Audio/Click at 0.00 gain 0.25",
                                                  "start 2 Audio/Click at 0.00 gain 0.50"}));
    engine.Destroy(*speaker);
    // The stops are expected after the frame that follows Destroy, one for each voice still
    // playing.
    engine.Step();
    EXPECT_EQ(Played(), (std::vector<std::string>{"stop 1", "stop 2"}));

    // A one-shot that has played its half second the page has ended itself: it is forgotten.
    engine::GameObject& other = engine.CreateGameObject("Other");
    auto& next = other.AddComponent<engine::AudioSource>();
    next.PlayOneShot(&click);
    // This source has neither a volume nor a mixer group set, so the click starts at full gain.
    EXPECT_EQ(Played(), std::vector<std::string>{"start 3 Audio/Click at 0.00 gain 1.00"});
    // Four frames are enough to outlast the click's 0.5 seconds, so destroying its object
    // afterwards must send no stop for voice 3.
    for (int frame = 0; frame < 4; ++frame) {
        engine.Step();
    }
    engine.Destroy(other);
    engine.Step();
    EXPECT_EQ(Played(), std::vector<std::string>{});
}

}  // namespace
