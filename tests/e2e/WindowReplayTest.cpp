#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "XvfbDisplay.h"
#include "engine/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "platform/BellhopProcess.h"
#include "platform/RunFiles.h"
#include "platform/desktop/SqliteSettingsBackend.h"

namespace {

// Runs of the real window under a virtual display, recorded and played back: what the
// window's devices and clock gave the game must come back exactly, headless or in the window.
class WindowReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        display_ = XvfbDisplay::Start(error);
        if (!display_) {
            GTEST_SKIP() << "no virtual display for the window: " << error
                         << " (scripts/deps installs xvfb)";
        }
        engine::Log log;
        std::unique_ptr<engine::SqliteSettingsBackend> backend =
            engine::SqliteSettingsBackend::Open(data(), log, error);
        ASSERT_TRUE(backend) << error;
        engine::SettingsStore(std::move(backend), log).SetInt("TutorialDone", 1);
    }

    // As in WindowPlayTest: the X11 libraries keep a few blocks to the end of the process.
    std::map<std::string, std::string> Environment() const {
        return {{"DISPLAY", display_->name()},
                {"SDL_VIDEODRIVER", "x11"},
                {"SDL_AUDIODRIVER", "dummy"},
                {"ASAN_OPTIONS", "detect_leaks=0"},
                {"TMPDIR", temp_.Path().string()}};
    }
    std::filesystem::path data() const { return temp_.Path() / "data"; }
    std::filesystem::path File(const std::string& name) const { return temp_.Path() / name; }

    // The window with `args`, recorded into run.replay; its report.
    nlohmann::json RecordInTheWindow(std::vector<std::string> args) {
        args.insert(args.end(),
                    {"--data-dir", data().string(), "--record", File("run.replay").string(),
                     "--report", File("window.json").string()});
        BellhopProcess run = BellhopProcess::Run(args, temp_.Path(), Environment());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        return RunFiles::Report(File("window.json"));
    }

    // run.replay played back; its report.
    nlohmann::json Replay(bool headless) {
        std::vector<std::string> args = {"--replay", File("run.replay").string(), "--report",
                                         File("replayed.json").string()};
        if (headless) {
            args.insert(args.begin(), "--headless");
        }
        BellhopProcess run = BellhopProcess::Run(args, temp_.Path(), Environment());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        return RunFiles::Report(File("replayed.json"));
    }

    engine::test::TempFolder temp_;
    std::unique_ptr<XvfbDisplay> display_;
};

// Keys, the mouse and a finger on the hold buttons, the focus lost and regained, and the
// window dragged to another size, as a person plays in the window.
TEST_F(WindowReplayTest, AWindowRunWithKeysPointerAndTouchReplaysToTheSameReport) {
    std::ofstream(File("script.txt")) << "2 pointer down 540 1150\n"  // the tip's button
                                         "3 pointer up 540 1150\n"
                                         "20 pointer down 540 1619\n"  // the pre-match play
                                         "21 pointer up 540 1619\n"
                                         "70 key up down\n"
                                         "100 key up up\n"
                                         "110 key s down\n"
                                         "125 key s up\n"
                                         "130 pointer down 200 1785\n"
                                         "145 pointer move 210 1780\n"
                                         "160 pointer up 210 1780\n"
                                         "165 key up down\n"
                                         "170 focus lost\n"
                                         "180 focus gained\n"
                                         "185 touch down 880 1785\n"
                                         "200 touch move 870 1790\n"
                                         "215 touch up 870 1790\n"
                                         "220 resize 630 1120\n"
                                         "240 pointer down 200 1785\n"
                                         "270 pointer up 200 1785\n";
    nlohmann::json window =
        RecordInTheWindow({"--scene", "Gameplay", "--seed", "5", "--fixed-dt", "0.0333333",
                           "--frames", "300", "--input-script", File("script.txt").string()});
    EXPECT_GT(window["match"]["elevatorMovedMeters"].get<double>(), 3.0) << "the input played";
    std::string recording = RunFiles::Text(File("run.replay"));
    for (const char* item : {" keydown=up", " keyup=s", " pointermove=", " pause", " resume",
                             " releaseall", " screen=630x1120"}) {
        EXPECT_NE(recording.find(item), std::string::npos) << item << " was recorded";
    }
    EXPECT_EQ(Replay(true), window) << "headless";
    EXPECT_EQ(Replay(false), window) << "in the window";
}

// Without a script the window steps the real time between its frames: each frame's time is
// recorded, and the replay steps exactly those.
TEST_F(WindowReplayTest, TheWindowsRealFrameTimesReplayExactly) {
    nlohmann::json window =
        RecordInTheWindow({"--scene", "Gameplay", "--seed", "8", "--autoplay", "--frames", "240"});
    EXPECT_NE(RunFiles::Text(File("run.replay")).find(" dt="), std::string::npos);
    EXPECT_NE(window["sim_seconds"], 240.0 / 60.0) << "real frames, not fixed ones";
    EXPECT_EQ(Replay(true), window);
}

}  // namespace
