/*
 * Runs the built game as a child process and judges it from outside, by its exit code, its error
 * stream, the JSON report and the files it leaves. RunBellhop starts the program, waits for its
 * end and returns an Outcome; tests then parse the report that they asked for on the command line.
 * Each test has its own temporary folder for data and output, so a player's real data stays out of
 * it. Where two runs share a data folder, the second continues from what the first saved.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/TempFolder.h"

// POSIX leaves this declaration to the program. Passing it on gives the child the test's
// environment, including variables set just before the run.
extern char** environ;

namespace {

using engine::test::TempFolder;

// An exit code of -1 means that the program did not start or did not exit normally, for instance
// because a signal ended it.
struct Outcome {
    int exitCode = -1;
    std::string err;
};

// A file that cannot be opened reads as an empty string, so a missing report shows up later as a
// JSON parse error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the built executable with `args`, its error stream going to a file in `folder`.
Outcome RunBellhop(const std::vector<std::string>& args, const std::filesystem::path& folder) {
    std::vector<std::string> all = {BELLHOP_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The loop variable is a non-const reference because argv needs writable char pointers into
    // the strings themselves. They stay valid as long as the list is not changed after this.
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    // The argument array has to end with a null pointer.
    argv.push_back(nullptr);
    std::filesystem::path errFile = folder / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Truncating matters when several runs share a folder: without it, the lines of a longer
    // earlier run could remain after those of a shorter one.
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    Outcome outcome;
    // posix_spawn returns its error number directly, and takes the path as it stands without
    // searching PATH.
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << BELLHOP_BINARY;
        return outcome;
    }
    int status = 0;
    // Waiting first ensures that the child has finished writing before its error file is read, and
    // leaves no zombie process.
    waitpid(pid, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.err = ReadFile(errFile);
    return outcome;
}

TEST(BellhopExecutableTest, HeadlessRunWritesTheReport) {
    TempFolder temp;
    std::filesystem::path report = temp.Path() / "report.json";
    Outcome run = RunBellhop({"--headless", "--frames", "120", "--seed", "7", "--data-dir",
                              (temp.Path() / "data").string(), "--report", report.string()},
                             temp.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "data" / "settings.db"));

    nlohmann::json json = nlohmann::json::parse(ReadFile(report));
    EXPECT_EQ(json["frames"], 120);
    // 120 frames at the default 1/60 s make 2.0 simulated seconds. Wall time depends on the
    // machine, so it is merely checked not to be negative.
    EXPECT_DOUBLE_EQ(json["sim_seconds"].get<double>(), 2.0);
    EXPECT_GE(json["wall_seconds"].get<double>(), 0.0);
    EXPECT_EQ(json["scene"], "MainMenu");
    EXPECT_EQ(json["log_errors"], 0);
    EXPECT_EQ(json["seed"], 7);
    EXPECT_EQ(json["match"]["gameOver"], false);
    EXPECT_EQ(json["match"]["fullFloorNumber"], 0);

    // A new player: the saved record as the first start made it.
    const nlohmann::json& player = json["player"];
    EXPECT_EQ(player["coins"], 0);
    EXPECT_EQ(player["hardCurrency"], 0);
    EXPECT_EQ(player["highestScore"], 0);
    // The test checks the type and leaves the starting amounts open, so they can be tuned without
    // a change here.
    EXPECT_TRUE(player["booster1Amount"].is_number_integer());
    EXPECT_TRUE(player["booster2Amount"].is_number_integer());
    // The vectors are compared in order, so the report must list the rooms in exactly this
    // sequence for both the owned rooms and the layout.
    const std::vector<std::string> startingHotel = {"Casino", "Dojo", "Graveyard", "SpaceStation",
                                                    "Theater"};
    EXPECT_EQ(player["ownedRooms"].get<std::vector<std::string>>(), startingHotel);
    EXPECT_EQ(player["layout"].get<std::vector<std::string>>(), startingHotel);
    ASSERT_TRUE(player["missions"].is_array());
    for (const nlohmann::json& mission : player["missions"]) {
        // Five entries together with the five names below mean exactly these fields: a renamed or
        // an additional one fails. An empty mission list passes.
        EXPECT_EQ(mission.size(), 5u) << mission;
        for (const char* field :
             {"missionName", "difficulty", "progress", "goal", "rewardsGiven"}) {
            EXPECT_TRUE(mission.contains(field)) << field;
        }
    }
}

TEST(BellhopExecutableTest, SecondsRunThatManyFramesOfTheFrameTime) {
    TempFolder temp;
    std::filesystem::path report = temp.Path() / "report.json";
    Outcome run =
        RunBellhop({"--headless", "--seconds", "1", "--fixed-dt", "0.05", "--scene", "Gameplay",
                    "--data-dir", (temp.Path() / "data").string(), "--report", report.string()},
                   temp.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json json = nlohmann::json::parse(ReadFile(report));
    // 1 s divided by 0.05 s per frame gives 20 frames.
    EXPECT_EQ(json["frames"], 20);
    EXPECT_DOUBLE_EQ(json["sim_seconds"].get<double>(), 1.0);
    EXPECT_EQ(json["scene"], "Gameplay");
}

TEST(BellhopExecutableTest, AFirstStartGoesFromTheMenuIntoTheTutorial) {
    TempFolder temp;
    std::filesystem::path report = temp.Path() / "report.json";
    std::string data = (temp.Path() / "data").string();
    // Half a second is 30 frames of 1/60 s, too short to leave the menu. The run below uses the
    // same data folder for 3 s, or 180 frames, and overwrites the report.
    Outcome first = RunBellhop(
        {"--headless", "--seconds", "0.5", "--data-dir", data, "--report", report.string()},
        temp.Path());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(nlohmann::json::parse(ReadFile(report))["scene"], "MainMenu") << "the intro plays";
    Outcome later = RunBellhop(
        {"--headless", "--seconds", "3", "--data-dir", data, "--report", report.string()},
        temp.Path());
    ASSERT_EQ(later.exitCode, 0) << later.err;
    EXPECT_EQ(nlohmann::json::parse(ReadFile(report))["scene"], "Gameplay")
        << "then goes into the tutorial match by itself";
}

TEST(BellhopExecutableTest, WithoutHeadlessOpensTheWindow) {
    TempFolder temp;
    // SDL's offscreen video driver stands in for a display, its dummy sound driver for a
    // sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The frame count is what ends this run, as a window without one stays open until it is
    // closed.
    Outcome run =
        RunBellhop({"--frames", "3", "--data-dir", (temp.Path() / "data").string()}, temp.Path());
    // The variables belong to the test process and would otherwise be inherited by the children of
    // later tests.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

TEST(BellhopExecutableTest, FailuresExitNonZeroWithOneLineNamingWhat) {
    TempFolder temp;
    // A plain file where a folder should be: nothing can be made below it, even by root.
    std::filesystem::path file = temp.Path() / "plain-file";
    std::ofstream(file) << "not a folder";
    std::string goodData = (temp.Path() / "data").string();
    struct Case {
        std::vector<std::string> args;
        // Text that the error line must contain: the path, flag or value at fault.
        std::string named;
    };
    const std::vector<Case> cases = {
        {{"--frames", "2", "--data-dir", (file / "data").string()}, (file / "data").string()},
        {{"--frames", "2", "--data-dir", goodData, "--report", (file / "report.json").string()},
         (file / "report.json").string()},
        {{"--frames", "2", "--data-dir", goodData, "--report", temp.Path().string()},
         temp.Path().string()},
        {{"--frames", "0"}, "--frames"},
        {{"--scene", "Lobby"}, "Lobby"},
        {{"--frames", "2", "--data-dir", goodData, "--record", (file / "run.replay").string()},
         (file / "run.replay").string()},
        {{"--replay", (temp.Path() / "missing.replay").string()},
         (temp.Path() / "missing.replay").string()},
        {{"--replay", file.string()}, "the replay " + file.string() + ", line 1: not a replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Outcome run = RunBellhop(args, temp.Path());
        EXPECT_NE(run.exitCode, 0);
        // This has to stop the test: on an empty text the next check would pass, because find
        // gives npos and size() - 1 wraps around to the same value.
        ASSERT_FALSE(run.err.empty());
        // The first line break must also be the last character, which means exactly one complete
        // line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
}

}  // namespace
