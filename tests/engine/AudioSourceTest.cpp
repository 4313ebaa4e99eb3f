/*
 * Checks how AudioSource keeps its position, handles delays, pauses, pitch, loops and one-shots,
 * and what it tells the platform's AudioOutput. The fixture joins a source to a recording output
 * through an AudioListener on another object, then steps the engine by a quarter of a second a
 * frame. Tests therefore count frames to reach a position and compare the recorded calls in order.
 * The last test leaves the listener out and expects time to run on all the same.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioOutput;
using engine::AudioSource;
using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;

// Builds the clip through the JSON reader, with the length as its one member, so no sound file is
// needed.
AudioClip Clip(const char* path, float seconds) {
    auto clip = AudioClip::FromJson(path, "{\"length\": " + std::to_string(seconds) + "}",
                                    std::string(path) + ".json");
    EXPECT_TRUE(clip.Ok()) << clip.Error();
    return std::move(clip).Value();
}

// Writes down what the platform would be told, one line a call.
class RecordingOutput final : public AudioOutput {
public:
    void OnVoiceStarted(const Voice& voice) override {
        calls.push_back("start " + voice.clip->Path() + " at " + Seconds(voice.position));
    }
    void OnVoiceChanged(const Voice& voice) override {
        calls.push_back("change volume " + Seconds(voice.volume));
    }
    void OnVoicePaused(const engine::AudioSource&, bool paused) override {
        calls.push_back(paused ? "pause" : "unpause");
    }
    // The flag tells a stop of the clip alone from one that ends running one-shots as well, and
    // the tests rely on the two different words.
    void OnVoiceStopped(const engine::AudioSource&, bool oneShotsToo) override {
        calls.push_back(oneShotsToo ? "stop all" : "stop");
    }
    void OnOneShot(const Voice& voice) override {
        calls.push_back("one-shot " + voice.clip->Path() + " volume " + Seconds(voice.volume));
    }

    std::vector<std::string> calls;

private:
    // Cuts the text two places after the point without rounding, so 0.25 becomes "0.25" from
    // "0.250000". It formats volumes as well as positions.
    static std::string Seconds(float value) {
        std::string text = std::to_string(value);
        return text.substr(0, text.find('.') + 3);
    }
};

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest()
        : engine(EngineConfig{1, 0.25f}),
          tune(Clip("Audio/Tune", 1.0f)),
          click(Clip("Audio/Click", 0.5f)),
          ears(engine.CreateGameObject("Audio")),
          speaker(engine.CreateGameObject("Speaker")),
          source(speaker.AddComponent<AudioSource>()) {
        // The listener is the link to output; the source itself is never given it.
        ears.AddComponent<AudioListener>(output);
        source.SetClip(&tune);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step();
        }
    }

    // Declared before engine so that it is destroyed after it and outlives the listener that
    // refers to it.
    RecordingOutput output;
    Engine engine;
    AudioClip tune;
    AudioClip click;
    GameObject& ears;
    GameObject& speaker;
    AudioSource& source;
};

TEST_F(AudioSourceTest, PositionAdvancesAndStopsAtTheClipsEnd) {
    source.Play();
    Frames(3);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    // The fourth frame reaches 1.0, the clip's length. The source then stops by itself, goes back
    // to 0 and tells the output.
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_EQ(output.calls, (std::vector<std::string>{"start Audio/Tune at 0.00", "stop"}));
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAround) {
    source.SetLoop(true);
    source.Play();
    // Five frames make 1.25 seconds; past the end of a one-second clip that leaves 0.25.
    Frames(5);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
}

TEST_F(AudioSourceTest, RunsInRealTimeWhateverTheTimeScale) {
    // Scaled time stands still at 0, so the half second reached below can only come from unscaled
    // time.
    engine.time().SetTimeScale(0.0f);
    source.Play();
    Frames(2);
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndUnPauseCarriesOn) {
    source.Play();
    Frames(1);
    source.Pause();
    // These two frames must not count: the position stays at 0.25 and the frame after UnPause
    // brings it to 0.5.
    Frames(2);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.paused());
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    source.UnPause();
    Frames(1);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
}

TEST_F(AudioSourceTest, PlayDelayedWaitsThenStartsFromTheBeginning) {
    // The delay takes two frames. The second one starts the clip at 0 without advancing it, and
    // the third is the first to move it, to 0.25.
    source.PlayDelayed(0.5f);
    EXPECT_TRUE(source.IsPlaying()) << "a scheduled source counts as playing";
    Frames(1);
    EXPECT_TRUE(output.calls.empty());
    Frames(1);
    EXPECT_EQ(output.calls, (std::vector<std::string>{"start Audio/Tune at 0.00"}));
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(source.time(), 0.25f);

    source.PlayDelayed(0.25f);
    EXPECT_FLOAT_EQ(source.time(), 0.0f) << "a playing source is stopped and starts over";
    source.Stop();
    // Twice as long as the cancelled delay, so a start that was still pending would show here.
    Frames(2);
    EXPECT_FALSE(source.IsPlaying()) << "Stop cancels the delay";
}

TEST_F(AudioSourceTest, PlayRestartsAPlayingSourceAndStartsAStoppedOneWhereItWasSet) {
    source.Play();
    Frames(2);
    source.Play();
    EXPECT_FLOAT_EQ(source.time(), 0.0f);

    // The fast-music takeover: the same share of the clip, then play.
    source.Stop();
    // Play goes back to 0 only when the source is already playing. On a stopped source it keeps
    // the position set here, which is why Stop has to come first.
    source.SetTime(0.5f);
    source.Play();
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
    source.SetTime(0.25f);
    source.SetPitch(2.0f);
    // One frame at pitch 2 covers 0.5 seconds of the clip, from 0.25 to 0.75.
    Frames(1);
    EXPECT_FLOAT_EQ(source.time(), 0.75f) << "pitch 2 plays twice as fast";
}

TEST_F(AudioSourceTest, OneShotPlaysOverTheSourceWithoutChangingIt) {
    source.SetVolume(0.5f);
    // The one-shot's volume is multiplied by the source's: 0.5 * 0.5 = 0.25. Play is never called,
    // so it is the click alone that makes IsPlaying true, for the two frames it lasts. Its natural
    // end sends no call to the output.
    source.PlayOneShot(&click, 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.clip(), &tune);
    Frames(1);
    EXPECT_TRUE(source.IsPlaying());
    Frames(1);
    EXPECT_FALSE(source.IsPlaying()) << "the half-second click is over";
    EXPECT_EQ(output.calls, (std::vector<std::string>{"one-shot Audio/Click volume 0.25"}));
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesTheOutputWhilePlaying) {
    // The order matters. 1.5 is clamped to 1, the volume the source starts with, so it causes no
    // call; the next two values each change the volume and cause one.
    const std::pair<float, float> cases[] = {{1.5f, 1.0f}, {-0.25f, 0.0f}, {0.4f, 0.4f}};
    source.Play();
    for (const auto& [set, expected] : cases) {
        source.SetVolume(set);
        EXPECT_FLOAT_EQ(source.volume(), expected) << set;
    }
    EXPECT_EQ(output.calls, (std::vector<std::string>{"start Audio/Tune at 0.00",
                                                      "change volume 0.00", "change volume 0.40"}))
        << "no call when the clamped volume is the one it had";
}

TEST_F(AudioSourceTest, DeactivatingStopsEverythingAndActivatingPlaysOnAwake) {
    source.SetPlayOnAwake(true);
    source.Play();
    source.PlayOneShot(&click);
    Frames(1);
    // One-shots go silent together with the clip, hence "stop all" and not "stop".
    speaker.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(output.calls.back(), "stop all");
    Frames(2);
    EXPECT_FLOAT_EQ(source.time(), 0.0f) << "a disabled source does not advance";
    // Play on awake applies at every activation, not just the first, and starts the clip from 0.
    speaker.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(output.calls.back(), "start Audio/Tune at 0.00");
}

TEST_F(AudioSourceTest, ChangingTheClipStopsWhatPlays) {
    source.Play();
    Frames(1);
    // A position belongs to the clip it was reached in, so a new clip stops the source and puts it
    // back to 0.
    source.SetClip(&click);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "without a clip, Play does nothing";
}

// Sets up its own engine because the fixture always adds a listener. Game code that waits for a
// sound to finish can then work without any audio output.
TEST(AudioSourceWithoutListenerTest, KeepsTimeSilently) {
    Engine engine(EngineConfig{1, 0.25f});
    AudioClip tune = Clip("Audio/Tune", 1.0f);
    AudioSource& source = engine.CreateGameObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(&tune);
    source.Play();
    engine.Step();
    engine.Step();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
}

}  // namespace
