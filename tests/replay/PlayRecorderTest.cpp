/*
 * Steps one engine through ten frames with a recorder attached, turns the collected lines into
 * replay text, and plays that text into a second engine. The same watching component sits in both
 * engines, and its two lists of strings must be equal. Feed queues the platform's input before
 * each step of the recorded run, and EngineCore lets the player do the stepping in the replayed
 * one. The start state has to be captured before the first frame, as playback begins from it. The
 * last test pins the exact text for frames with and without something to record.
 */
#include "platform/replay/PlayRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/replay/RecordingSink.h"
#include "platform/replay/ReplayFile.h"
#include "platform/replay/ReplayPlayer.h"

namespace {

using engine::Engine;
using engine::Key;
using engine::Vec2;

// Writes down everything of a frame a game could act on, and the pauses it hears.
class Watcher : public engine::Component {
public:
    explicit Watcher(std::vector<std::string>& seen) : seen_(seen) {}

    void Update() override {
        engine::Engine& e = engine();
        const engine::Input& input = e.input();
        std::ostringstream line;
        // Clock readings go in as raw tick counts, so a replay whose clock is off by a single tick
        // gives a different string.
        line << "frame " << e.time().frameCount() << " dt " << e.time().unscaledDeltaTime()
             << " axis " << input.GetAxis("Vertical") << " pointer " << input.GetPointer()
             << input.GetPointerDown() << input.GetPointerUp() << " at "
             << input.pointerPosition().x << "," << input.pointerPosition().y << " back "
             << input.GetBackPressed() << " clock " << e.clock().UtcNow().time_since_epoch().count()
             << " local " << e.clock().Now().time_since_epoch().count() << " screen "
             << e.screen().width() << "x" << e.screen().height() << " safe "
             << e.screen().safeArea().y << "+" << e.screen().safeArea().height;
        seen_.push_back(line.str());
    }
    void OnApplicationPause(bool paused) override {
        // The position among the frame lines shows between which frames the notice came, and the
        // clock shows at what recorded time.
        seen_.push_back(std::string(paused ? "pause" : "resume") + " at clock " +
                        std::to_string(engine().clock().UtcNow().time_since_epoch().count()));
    }

private:
    std::vector<std::string>& seen_;
};

class LineCollector final : public RecordingSink {
public:
    // Lines are joined without a separator because each one brings its own newline.
    void OnFrame(int64_t, double, std::string_view line) override { lines += line; }
    std::string lines;
};

// Steps an engine as a run does, for the player to drive.
class EngineCore final : public FrameCore {
public:
    explicit EngineCore(Engine& engine) : engine_(engine) {}
    Engine& engine() override { return engine_; }
    bool Frame(double frameTime) override {
        engine_.Step(frameTime);
        return true;
    }
    // Never the last, so the test's loop ends only when the player itself finds the replay over.
    bool IsLastFrame(double) const override { return false; }

private:
    Engine& engine_;
};

// What a platform sends before a frame, and the frame time it measured.
void Feed(Engine& engine, int frame) {
    engine::Input& input = engine.input();
    switch (frame) {
        case 1:
            engine.screen().SetSize(540, 960);
            input.QueueKey(Key::UpArrow, true);
            break;
        case 3:
            input.QueuePointerDown(Vec2{100.5f, 200.25f});
            input.QueuePointerMove(Vec2{101.0f, 201.0f});
            break;
        case 4:
            // The arrow pressed in frame 1 and the pointer put down in frame 3 are still held
            // here, so the release has something to let go of.
            input.QueueReleaseAll();
            engine.SendApplicationPause(true);
            break;
        case 6:
            engine.screen().SetSafeArea(engine::Rect(0.0f, 40.0f, 540.0f, 880.0f));
            engine.SendApplicationPause(false);
            engine.screen().SetSize(630, 1120);
            input.QueueStick(-0.6f);
            break;
        case 8:
            input.QueueStick(0.0f);
            input.QueueKey(Key::Escape, true);
            input.QueuePointerUp(Vec2{3.0f, 4.0f});
            break;
        case 9:
            // A jump of 30 hours cannot follow from the frame times, so the replay matches only if
            // the clock's own move was recorded.
            engine.clock().Set(engine.clock().Now() + std::chrono::hours(30));
            break;
        default:
            break;
    }
}

TEST(PlayRecorderTest, ARecordedRunPlaysBackFrameForFrameAsItWasPlayed) {
    const double fixedFrameTime = 1.0 / 60.0;
    // Frames 0, 3 and 7 take exactly the fixed time; the other seven need their time written down.
    const double frameTimes[] = {fixedFrameTime, 0.02, 0.0166,         fixedFrameTime, 0.05,
                                 0.001,          0.03, fixedFrameTime, 0.02,           0.025};
    std::vector<std::string> played;
    ReplayHeader header;
    header.version = "0.1.0";
    header.frameTime = fixedFrameTime;
    LineCollector sink;
    {
        Engine engine;
        header.start = StartState::Capture(engine);
        PlayRecorder recorder(engine, fixedFrameTime);
        recorder.AddSink(sink);
        engine.CreateGameObject("watcher").AddComponent<Watcher>(played);
        for (int frame = 0; frame < 10; ++frame) {
            Feed(engine, frame);
            engine.Step(frameTimes[frame]);
        }
        EXPECT_EQ(recorder.frames(), 10);
    }
    std::string text;
    header.AppendTo(text);
    // The sink receives frame lines alone, so the head and the end line are added here. The number
    // is a count: the last frame has index 9.
    text += sink.lines + "end 10\n";
    engine::Result<ReplayFile> replay = ReplayFile::Parse(text, "recorded");
    ASSERT_TRUE(replay) << replay.Error();

    std::vector<std::string> replayed;
    Engine engine;
    ReplayPlayer::Prepare(engine, replay.Value());
    engine.CreateGameObject("watcher").AddComponent<Watcher>(replayed);
    EngineCore core(engine);
    ReplayPlayer player(core, replay.Value(), 100);
    int frames = 0;
    bool more = true;
    while (more) {
        // A device pressed during the replay changes nothing.
        engine.input().QueueKey(Key::DownArrow, true);
        // The 1.0 equals none of the recorded frame times, so the watcher's dt values agree only
        // if the player steps with the recorded ones.
        more = player.Frame(1.0);
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(replayed, played);
}

TEST(PlayRecorderTest, FramesOfTheFixedTimeWithNothingToSayHaveNoLine) {
    Engine engine;
    engine.clock().Set(engine::Clock::Reading{});
    LineCollector sink;
    PlayRecorder recorder(engine, 0.5);
    recorder.AddSink(sink);
    // Frames 0 and 1 pass in silence, the key falls on frame 2 and the short step on frame 3. The
    // first line therefore starts with 2: numbers count frames, not lines.
    engine.Step(0.5);
    engine.Step(0.5);
    engine.input().QueueKey(Key::S, true);
    engine.Step(0.5);
    engine.Step(0.25);
    EXPECT_EQ(sink.lines, "2 keydown=s\n3 dt=0.25\n");
}

}  // namespace
