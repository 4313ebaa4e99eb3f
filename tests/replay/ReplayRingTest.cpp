/*
 * Tests the ring that keeps recent play in memory so it can be saved as a replay. A recorder
 * watches a bare engine and passes its frames to the ring, which may move its start forward to a
 * later match and forgets everything once its byte limit is passed. The tests load scenes, play
 * frames with keys in them, and then ask the ring for its first frame, its size and its text. The
 * text goes through the real parser, so what the ring keeps must also be a valid file.
 */
#include "platform/replay/ReplayRing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/storage/MemorySettingsBackend.h"
#include "engine/storage/SettingsStore.h"
#include "platform/replay/PlayRecorder.h"
#include "platform/replay/ReplayFile.h"

namespace {

using engine::Key;
using testing::HasSubstr;

// A bare engine with a menu and a match scene, recorded from its start into a ring that
// keeps one second of play.
class ReplayRingTest : public ::testing::Test {
protected:
    static constexpr double frameTime = 0.1;

    ReplayRingTest() : settings(std::make_unique<engine::MemorySettingsBackend>(), log) {
        for (const char* scene : {"MainMenu", "Gameplay"}) {
            // The lambda captures only a pointer, but to a string literal, so it stays valid after
            // the loop.
            engine.scenes().Register(scene, 0,
                                     [scene](engine::Engine& e) { e.CreateGameObject(scene); });
        }
        engine.clock().Set(
            engine::Clock::Reading{engine::Clock::UtcTime(std::chrono::milliseconds(1714555800000)),
                                   std::chrono::seconds(0)});
        runStart.version = "0.1.0";
        runStart.seed = 9;
        runStart.frameTime = frameTime;
        // Taken before the recorder exists and before any step, so that the run's start and frame
        // 0 belong together.
        runStart.start = StartState::Capture(engine);
        recorder = std::make_unique<PlayRecorder>(engine, frameTime);
    }

    // Call before the first step: the ring is given the run's start, and frames played earlier
    // would be missing between the two.
    ReplayRing& MakeRing(ReplayRingLimits limits) {
        ring = std::make_unique<ReplayRing>(engine, settings, data.Path(), runStart, limits);
        recorder->AddSink(*ring);
        return *ring;
    }

    // `count` frames, each with a key going down or up, so each has a line.
    void Play(int count) {
        for (int i = 0; i < count; ++i) {
            engine.input().QueueKey(Key::W, (engine.time().frameCount() % 2) == 0);
            engine.Step(frameTime);
        }
        // One frame more than asked, so Play(5) steps six. It leaves the key up, because a match
        // that begins with a key held cannot serve as a start.
        engine.input().QueueKey(Key::W, false);
        engine.Step(frameTime);
    }

    ReplayFile Kept() {
        std::optional<std::string> text = ring->Text();
        // Plain expectations, because a fatal assertion cannot be used in a function that returns
        // a value. After a failure the caller gets an empty file.
        EXPECT_TRUE(text);
        engine::Result<ReplayFile> read = ReplayFile::Parse(text.value_or(""), "kept");
        EXPECT_TRUE(read) << read.Error();
        return read ? std::move(read).Value() : ReplayFile();
    }

    // The order of the members matters: settings is built with log, and recorder and ring are
    // built on engine, so they are destroyed before it.
    engine::test::TempFolder data;
    engine::Log log;
    engine::SettingsStore settings;
    engine::Engine engine;
    ReplayHeader runStart;
    std::unique_ptr<PlayRecorder> recorder;
    std::unique_ptr<ReplayRing> ring;
};

TEST_F(ReplayRingTest, ItKeepsTheRunFromItsStartUntilAMatchStartIsOldEnough) {
    MakeRing({1.0, 1u << 20});
    // Frames 0 to 5. The scene loads during frame 6, which makes frame 7 the first one played
    // wholly in the match.
    Play(5);
    settings.SetInt("coins", 5);
    engine.scenes().LoadScene("Gameplay");
    engine.Step(frameTime);
    EXPECT_EQ(ring->firstFrame(), 0) << "the match started too recently to be the start";
    Play(5);
    // Six frames since the match began are 0.6 seconds, less than the one second to keep; the next
    // six bring it to 1.2.
    EXPECT_EQ(ring->firstFrame(), 0);
    Play(5);
    ASSERT_EQ(ring->firstFrame(), 7) << "the match's first frame";
    EXPECT_NEAR(ring->KeptSeconds(), 1.2, 1e-9);

    ReplayFile kept = Kept();
    const ReplayHeader& head = kept.header();
    EXPECT_EQ(head.scene, "Gameplay");
    EXPECT_EQ(head.seed, 9u);
    // The run's own start has no such setting, so this one can only come from a copy of the
    // settings taken at the match.
    EXPECT_EQ(head.data.settings, (engine::SettingsEntries{{"coins", 5}}));
    EXPECT_EQ(head.start.frameCount, 7);
    EXPECT_NEAR(head.start.time, 0.7, 1e-6);
    EXPECT_EQ(kept.frameCount(), 12);
    ASSERT_FALSE(kept.frames().empty());
    EXPECT_EQ(kept.frames().front().index, 0) << "its frames count from its own start";
    EXPECT_EQ(kept.frames().back().index, 11);
}

TEST_F(ReplayRingTest, AMatchThatStartsWithAKeyHeldIsNoStart) {
    MakeRing({0.5, 1u << 20});
    // Play releases only W, so this key stays down. Its press comes before the match's first
    // frame, and a replay starting there could not show it. The 21 frames that follow are far more
    // than the half second asked for, so age is not what holds the ring back.
    engine.input().QueueKey(Key::UpArrow, true);
    engine.scenes().LoadScene("Gameplay");
    engine.Step(frameTime);
    Play(20);
    EXPECT_EQ(ring->firstFrame(), 0);
}

TEST_F(ReplayRingTest, PastItsBytesItKeepsNothingUntilTheNextMatchStarts) {
    // The time limit is out of reach, leaving the 200 bytes to decide. A line such as `0
    // keydown=w` takes 12 bytes with its newline, so the first eleven frames come to about 120 and
    // the next 31 go well past the limit.
    MakeRing({1000.0, 200});
    Play(10);
    EXPECT_GT(ring->keptBytes(), 0u);
    Play(30);
    EXPECT_EQ(ring->KeptSeconds(), 0.0);
    EXPECT_EQ(ring->keptBytes(), 0u);
    engine::Result<std::filesystem::path> saved = ring->SaveRecent();
    ASSERT_FALSE(saved);
    EXPECT_THAT(saved.Error(), HasSubstr("no play is kept"));

    engine.scenes().LoadScene("Gameplay");
    engine.Step(frameTime);
    Play(3);
    // No age is required this time: with nothing older kept, the match is the start at once.
    EXPECT_TRUE(ring->firstFrame());
    EXPECT_EQ(Kept().header().scene, "Gameplay");
}

TEST_F(ReplayRingTest, ASaveIsAReplayFileInTheDataFoldersReplays) {
    MakeRing({60.0, 1u << 20});
    Play(4);
    engine::Result<std::filesystem::path> first = ring->SaveRecent();
    ASSERT_TRUE(first) << first.Error();
    EXPECT_EQ(first.Value(), data.Path() / "replays" / "replay-20240501-093000.replay");
    engine::Result<std::filesystem::path> second = ring->SaveRecent();
    ASSERT_TRUE(second) << second.Error();
    // Both saves fall on the same clock reading, so the second gets a number instead of
    // overwriting the first.
    EXPECT_EQ(second.Value().filename(), "replay-20240501-093000-2.replay");
    engine::Result<ReplayFile> read = ReplayFile::Load(second.Value());
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read.Value().frameCount(), 5);
    EXPECT_EQ(read.Value().header().scene, "MainMenu");
}

}  // namespace
