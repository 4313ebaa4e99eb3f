/*
 * Runs the game, records it and compares the replay's report with the one the recorded run wrote.
 * Most tests start the executable as a child process through Bellhop, with Record and Replay
 * wrapping the two usual calls; recordings, reports and player data live in one temporary folder
 * per test. Some tests edit the recorded text before playing it, to get another version, a damaged
 * line or a file cut short. The last two boot the game inside the test process, because they need
 * the ring itself or a component that throws.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/DataFolder.h"
#include "app/GameBoot.h"
#include "app/GameRun.h"
#include "app/PlayRecording.h"
#include "engine/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "platform/BellhopProcess.h"
#include "platform/RunFiles.h"
#include "platform/desktop/SqliteSettingsBackend.h"
#include "platform/replay/ReplayRing.h"

namespace {

using testing::HasSubstr;

// Every file of a folder with its content.
std::map<std::string, std::string> Contents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            // Keys are relative paths, and only regular files are listed, so an empty folder that
            // appears or vanishes goes unnoticed.
            contents[entry.path().lexically_relative(folder).string()] =
                RunFiles::Text(entry.path());
        }
    }
    return contents;
}

// Whole runs of the game recorded and played back by the executable, headless.
class ReplayRunTest : public ::testing::Test {
protected:
    std::filesystem::path File(const std::string& name) const { return temp_.Path() / name; }
    std::filesystem::path data() const { return temp_.Path() / "data"; }

    // Marks the tutorial as done, so that the next run is not a first start. A fatal assertion in
    // here leaves only this method; the test that called it goes on, with the failure noted.
    void PlayedBefore() {
        engine::Log log;
        std::string error;
        auto backend = engine::SqliteSettingsBackend::Open(data(), log, error);
        ASSERT_TRUE(backend) << error;
        // The store is a temporary that owns the backend, so both are gone when the statement ends
        // and no child process finds the database still open.
        engine::SettingsStore(std::move(backend), log).SetInt("TutorialDone", 1);
    }

    BellhopProcess Bellhop(std::vector<std::string> args) {
        args.insert(args.begin(), "--headless");
        // Temporary folders go where the test can see them.
        std::filesystem::create_directories(File("tmp"));
        return BellhopProcess::Run(args, temp_.Path(), {{"TMPDIR", File("tmp").string()}});
    }

    // Records a run with `args` and its report; the run must succeed.
    nlohmann::json Record(std::vector<std::string> args, const std::string& name = "run.replay") {
        // Each call writes the same report file, so a test that records twice must keep the
        // returned value, not the file. The data folder is shared as well: a second recording
        // starts from what the first one left there.
        args.insert(args.end(), {"--data-dir", data().string(), "--record", File(name).string(),
                                 "--report", File("recorded.json").string()});
        BellhopProcess run = Bellhop(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        return RunFiles::Report(File("recorded.json"));
    }

    nlohmann::json Replay(const std::string& name = "run.replay",
                          std::vector<std::string> more = {}) {
        // No data folder, seed or scene is passed on, so the run must take all that from the
        // replay. `more` comes last and adds options such as a frame limit.
        std::vector<std::string> args = {"--replay", File(name).string(), "--report",
                                         File("replayed.json").string()};
        args.insert(args.end(), more.begin(), more.end());
        BellhopProcess run = Bellhop(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Even a notice on the error stream fails here, so a test that expects one calls Bellhop
        // directly.
        EXPECT_EQ(run.err, "");
        return RunFiles::Report(File("replayed.json"));
    }

    // The test framework builds a new fixture for each test, so no test sees the files of another.
    engine::test::TempFolder temp_;
};

TEST_F(ReplayRunTest, AReplayGivesTheRecordedRunsReport) {
    struct Case {
        const char* what;
        bool playedBefore;
        std::vector<std::string> args;
    };
    // The replay is given none of these options. The reports can only agree if seed, scene, frame
    // time, safe area and the built-in player's settings travel in the file.
    const std::vector<Case> cases = {
        {"a first start, the menu's intro into the tutorial",
         false,
         {"--autoplay", "--seed", "11", "--seconds", "60"}},
        {"matches from the menu, by the built-in player",
         true,
         {"--autoplay", "--seed", "12", "--seconds", "400", "--fixed-dt", "0.0333333"}},
        {"a match started directly on a phone with cut-outs",
         true,
         {"--autoplay", "--seed", "13", "--scene", "Gameplay", "--frames", "3000", "--safe-area",
          "0,132,0,102"}},
        {"a match waiting on its first screen",
         true,
         {"--seed", "14", "--scene", "Gameplay", "--frames", "200"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a case would start from the progress of the one before, and the first start
        // would be one only while it stands first in the list.
        std::filesystem::remove_all(data());
        if (c.playedBefore) {
            PlayedBefore();
        }
        nlohmann::json recorded = Record(c.args);
        // Whole reports are compared, so a field added to the report is covered here without
        // further work.
        EXPECT_EQ(Replay(), recorded);
    }
    EXPECT_TRUE(std::filesystem::is_empty(File("tmp"))) << "the replays' data folders are gone";
}

// A replay plays from the data its recording started from, and the player's own data stays
// as it is, whatever happened to it since.
TEST_F(ReplayRunTest, AReplayNeverReadsOrWritesThePlayersData) {
    PlayedBefore();
    nlohmann::json recorded = Record({"--autoplay", "--seed", "21", "--seconds", "120"});
    {
        // The inner block closes the database before the folder's contents are taken and the
        // replay runs.
        engine::Log log;
        std::string error;
        auto backend = engine::SqliteSettingsBackend::Open(data(), log, error);
        ASSERT_TRUE(backend) << error;
        engine::SettingsStore settings(std::move(backend), log);
        // Together with the file removed below, this makes the folder differ from what the
        // recording started from. A replay that read it would be likely to give another report,
        // and one that wrote to it would change the contents compared at the end.
        settings.SetString("PlayerData", "{\"coins\": 99999}");
    }
    std::filesystem::remove(data() / "UserDataA.json");
    std::map<std::string, std::string> before = Contents(data());
    EXPECT_EQ(Replay(), recorded);
    EXPECT_EQ(Contents(data()), before);
}

TEST_F(ReplayRunTest, AReplayOfAnotherVersionIsRefusedNamingBoth) {
    Record({"--seed", "3", "--frames", "30"});
    std::string text = RunFiles::Text(File("run.replay"));
    // The 13 characters are the length of `version 0.1.0`. When the game's version changes this
    // text must follow, or find gives npos and replace throws.
    text.replace(text.find("version 0.1.0"), 13, "version 0.0.9");
    std::ofstream(File("old.replay"), std::ios::binary) << text;
    BellhopProcess run = Bellhop({"--replay", File("old.replay").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "bellhop: the replay " + File("old.replay").string() +
                           " was recorded by version 0.0.9 of the game, and this is version "
                           "0.1.0, which plays only its own\n");
}

TEST_F(ReplayRunTest, ADamagedReplayIsOneLineNamingTheFileAndTheLine) {
    Record({"--autoplay", "--seed", "4", "--frames", "600"});
    std::string text = RunFiles::Text(File("run.replay"));
    size_t press = text.find("pointerdown=");
    ASSERT_NE(press, std::string::npos);
    // Replaces the 12 characters of `pointerdown=` and leaves the coordinates behind the new word,
    // so 270,480 becomes here270,480, which is no position.
    text.replace(press, 12, "pointerdown=here");
    // The newlines before the press plus one give its line counted from 1. The replacement added
    // no newline, so counting afterwards is still right.
    int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + press, '\n'));
    std::ofstream(File("damaged.replay"), std::ios::binary) << text;
    BellhopProcess run = Bellhop({"--replay", File("damaged.replay").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err,
                testing::StartsWith("bellhop: the replay " + File("damaged.replay").string() +
                                    ", line " + std::to_string(line) + ": frame "));
    // The first newline is also the last character, so the message is exactly one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

// A recording whose run was killed has no end line, and plays what it has.
TEST_F(ReplayRunTest, ARecordingCutShortPlaysItsFramesAndSaysSo) {
    PlayedBefore();
    Record({"--autoplay", "--seed", "5", "--frames", "900"});
    std::string text = RunFiles::Text(File("run.replay"));
    size_t press = text.rfind("pointerdown=");
    ASSERT_NE(press, std::string::npos);
    // Five characters of the item remain, which leaves the last line without a newline and with no
    // complete item at its end.
    std::ofstream(File("cut.replay"), std::ios::binary) << text.substr(0, press + 5);
    // Steps back from the cut to the last whole line. `lastWhole` is the newline that ends it, and
    // the search from one before finds the newline ahead of it. The number there is the index of
    // the last frame that can be played, and stoll stops at the space behind it: a line `410
    // pause` gives 411 frames. This needs at least one frame line before the last press, as a head
    // line does not start with a number.
    size_t lastWhole = text.rfind('\n', press);
    size_t lineStart = text.rfind('\n', lastWhole - 1) + 1;
    int64_t frames = std::stoll(text.substr(lineStart)) + 1;

    BellhopProcess run =
        Bellhop({"--replay", File("cut.replay").string(), "--report", File("cut.json").string()});
    // A missing end is a notice, not a failure: the run still exits with 0.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "bellhop: the replay " + File("cut.replay").string() +
                           " has no end line (its run was stopped); playing its " +
                           std::to_string(frames) + " frames\n");
    EXPECT_EQ(RunFiles::Report(File("cut.json"))["frames"], frames);
}

TEST_F(ReplayRunTest, AReplayCanStopEarlier) {
    Record({"--autoplay", "--seed", "6", "--frames", "500"});
    nlohmann::json recorded = Record({"--autoplay", "--seed", "6", "--frames", "200"}, "b.replay");
    // The expected report comes from a second recording that was itself stopped at 200 frames, so
    // stopping a replay early must equal having played only that far.
    EXPECT_EQ(Replay("run.replay", {"--frames", "200"}), recorded);
}

// The ring a development build keeps plays back the last match from its start as the run
// played it, with the frames since.
TEST_F(ReplayRunTest, TheLastMinutesKeptByADevelopmentBuildReplayTheMatchAsPlayed) {
    PlayedBefore();
    RunOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 31;
    options.dataDir = data();
    options.fixedDeltaTime = 1.0 / 30.0;
    // Ten minutes at 30 frames a second, 18000 frames, which leaves time for more than one match.
    options.frames = 30 * 600;
    options.developmentBuild = true;
    options.report = File("recorded.json");
    std::ostringstream err;
    std::filesystem::path saved;
    {
        // Keeps at least the last 60 seconds, within 16 MiB. It is made before the boot, whose
        // settings opener goes through it, and so is destroyed after the boot and the run.
        PlayRecording recording(options, ReplayRingLimits{60.0, 1u << 24});
        std::unique_ptr<GameBoot> boot = GameBoot::Start(
            options, recording.WrapOpener([&](engine::Log& log, std::string& error) {
                return DataFolder::OpenSettings(data(), log, error);
            }),
            err, [&recording](GameBoot& booted) { return recording.Begin(booted); });
        ASSERT_TRUE(boot) << err.str();
        GameRun run(*boot, options, err);
        boot->engine().SetDrawEnabled(false);
        // Declared before the subscription, whose callback holds a reference to it; they are
        // destroyed in the opposite order.
        int matchStarts = 0;
        engine::Subscription counting = boot->engine().scenes().OnSceneBuilding().Subscribe(
            [&matchStarts](const std::string& scene) { matchStarts += scene == "Gameplay"; });
        while (run.Frame(options.fixedDeltaTime)) {
        }
        // With a single match the ring could never have moved on from an earlier match to a later
        // one, and the test would prove less.
        EXPECT_GE(matchStarts, 2) << "the run played more than one match";
        ASSERT_NE(recording.ring(), nullptr);
        EXPECT_GT(recording.ring()->firstFrame().value_or(0), 0) << "it starts at a match";
        // Saved before either Finish, while the run is still open, as a player would do it in the
        // middle of play.
        engine::Result<std::filesystem::path> kept = recording.ring()->SaveRecent();
        ASSERT_TRUE(kept) << kept.Error();
        saved = kept.Value();
        EXPECT_EQ(run.Finish(err), 0) << err.str();
        EXPECT_TRUE(recording.Finish(err));
    }
    nlohmann::json recorded = RunFiles::Report(File("recorded.json"));
    // The ring saves under the data folder with a name made from the clock, while Replay looks for
    // a known name in the temporary folder.
    std::filesystem::copy_file(saved, File("kept.replay"));
    nlohmann::json replayed = Replay("kept.replay");
    // The whole reports cannot be equal here. The replay begins at the last kept match, so it has
    // fewer frames, while the match itself must end up the same.
    EXPECT_EQ(replayed["match"], recorded["match"]);
    EXPECT_EQ(replayed["scene"], recorded["scene"]);
    EXPECT_EQ(replayed["seed"], recorded["seed"]);
    EXPECT_LT(replayed["frames"].get<int64_t>(), recorded["frames"].get<int64_t>());
}

// A run that stops on an exception keeps the last minutes of play beside its crash report.
TEST_F(ReplayRunTest, ARunStoppedByAnExceptionSavesItsLastMinutesBesideTheCrashReport) {
    RunOptions options;
    options.headless = true;
    options.seed = 2;
    options.dataDir = data();
    options.frames = 100;
    options.developmentBuild = true;
    std::ostringstream err;
    {
        PlayRecording recording(options);
        std::unique_ptr<GameBoot> boot = GameBoot::Start(
            options, recording.WrapOpener([&](engine::Log& log, std::string& error) {
                return DataFolder::OpenSettings(data(), log, error);
            }),
            err, [&recording](GameBoot& booted) { return recording.Begin(booted); });
        ASSERT_TRUE(boot) << err.str();
        GameRun run(*boot, options, err);
        struct Thrower : engine::Component {
            void Update() override {
                // Throws well into the run, so that the ring already has frames to save.
                if (engine().time().frameCount() == 40) {
                    throw std::runtime_error("the cable snapped");
                }
            }
        };
        boot->engine().CreateGameObject("thrower").AddComponent<Thrower>();
        // The exception does not leave Frame. The loop ends as at any other stop, and the failure
        // shows in what Finish returns.
        while (run.Frame(options.fixedDeltaTime)) {
        }
        EXPECT_EQ(run.Finish(err), GameBoot::failed);
        recording.Finish(err);
    }
    std::vector<std::filesystem::path> replays;
    for (const auto& entry : std::filesystem::directory_iterator(data() / "replays")) {
        replays.push_back(entry.path());
    }
    // Fatal, because the checks below use the first entry. One crash must leave one replay, not
    // several.
    ASSERT_EQ(replays.size(), 1u);
    EXPECT_THAT(err.str(), HasSubstr("the game stopped on an exception: the cable snapped (the "
                                     "last minutes of play are in the replay " +
                                     replays[0].string() + ")"));
    // The path stands on a line of its own in the crash report, so it can be found there even if
    // the error stream was lost.
    EXPECT_THAT(RunFiles::Text(data() / "session-running.txt"),
                HasSubstr("\nthe last minutes of play are in the replay " + replays[0].string()));
    // The file gets its end line although the run was stopped, so it reads as a complete recording
    // and not as one cut short.
    EXPECT_THAT(RunFiles::Text(replays[0]), HasSubstr("\nend 40\n"))
        << "up to the frame that threw";
}

}  // namespace
