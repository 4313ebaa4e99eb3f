#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "XvfbDisplay.h"
#include "engine/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "platform/BellhopProcess.h"
#include "platform/PngPicture.h"
#include "platform/desktop/SqliteSettingsBackend.h"

namespace {

using engine::Rect;

// Where a person looks, in pixels of the 540 x 960 window.
const Rect shaft{375.0f, 120.0f, 100.0f, 680.0f};
const Rect scoreLine{130.0f, 15.0f, 280.0f, 60.0f};
// Inside the round down button.
const Rect downButton{75.0f, 865.0f, 50.0f, 50.0f};
// The middle of the screen, where the end-of-match words stand.
const Rect middleBand{30.0f, 450.0f, 480.0f, 60.0f};
// Letters are drawn light over the game.
constexpr int lightLevel = 200;

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// The game under a virtual display, with the tutorial already played, driven by a script
// of device events pushed into SDL's queue; a scripted run steps 1/30 s a frame.
class WindowPlayTest : public ::testing::Test {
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
        engine::SettingsStore settings(std::move(backend), log);
        settings.SetInt("TutorialDone", 1);
    }

    // The game's on the virtual display. The X11 libraries it loads there (D-Bus, the GL
    // driver) keep a few blocks to the end of the process, which a sanitizer build would
    // report as the game's leaks; the game's own memory is checked by the in-process tests.
    std::map<std::string, std::string> Environment() const {
        return {{"DISPLAY", display_->name()},
                {"SDL_VIDEODRIVER", "x11"},
                {"SDL_AUDIODRIVER", "dummy"},
                {"ASAN_OPTIONS", "detect_leaks=0"}};
    }
    std::filesystem::path data() const { return temp_.Path() / "data"; }
    std::filesystem::path File(const std::string& name) const { return temp_.Path() / name; }

    // Runs the window with the script; the report is read back.
    nlohmann::json Play(const std::string& script, std::vector<std::string> args) {
        std::ofstream(File("script.txt")) << script;
        args.insert(args.end(),
                    {"--scene", "Gameplay", "--seed", "5", "--fixed-dt", "0.0333333", "--data-dir",
                     data().string(), "--input-script", File("script.txt").string(), "--report",
                     File("report.json").string()});
        BellhopProcess run = BellhopProcess::Run(args, temp_.Path(), Environment());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        return ReadJson(File("report.json"));
    }

    PngPicture Shot(const std::string& name) const {
        std::optional<PngPicture> picture = PngPicture::Load(File(name));
        EXPECT_TRUE(picture) << name;
        return picture.value_or(PngPicture());
    }

    engine::test::TempFolder temp_;
    std::unique_ptr<XvfbDisplay> display_;
};

// The match's end as against how the match began: the hold buttons have gone and light
// words stand across the middle.
bool ShowsEndOfMatch(const PngPicture& shot, const PngPicture& start) {
    return shot.CountChanged(start, downButton, 40) > downButton.width * downButton.height / 2 &&
           shot.CountNewlyLight(start, middleBand, lightLevel) > 400;
}

TEST_F(WindowPlayTest, KeysAndHoldButtonsMoveTheCarAndAFullFloorEndsTheMatch) {
    // The camera's opening zoom is over after two seconds.
    std::string script =
        "60 screenshot start.png\n"
        "70 key up down\n"  // hold the up arrow for a second
        "100 key up up\n"
        "110 screenshot after-key.png\n"
        "120 pointer down 200 1785\n"  // hold the down button with the mouse
        "150 pointer up 200 1785\n"
        "160 screenshot after-mouse.png\n"
        "170 touch down 880 1785\n"  // and the up button with a finger
        "200 touch up 880 1785\n"
        "210 screenshot after-touch.png\n";
    // Then nobody runs the lift: every second a look at the screen.
    for (int frame = 600; frame <= 2700; frame += 30) {
        script += std::to_string(frame) + " screenshot at-" + std::to_string(frame) + ".png\n";
    }
    nlohmann::json report = Play(script, {"--frames", "2700"});

    PngPicture start = Shot("start.png");
    EXPECT_EQ(start.width(), 540);
    EXPECT_EQ(start.height(), 960);
    PngPicture afterKey = Shot("after-key.png");
    PngPicture afterMouse = Shot("after-mouse.png");
    PngPicture afterTouch = Shot("after-touch.png");
    EXPECT_GT(afterKey.CountChanged(start, shaft, 40), 2000) << "the up key moved the car";
    EXPECT_GT(afterMouse.CountChanged(afterKey, shaft, 40), 2000) << "the down button did";
    EXPECT_GT(afterTouch.CountChanged(afterMouse, shaft, 40), 2000) << "the finger did";
    EXPECT_GT(report["match"]["elevatorMovedMeters"].get<double>(), 3.0);

    std::optional<int> endSeen;
    for (int frame = 600; frame <= 2700 && !endSeen; frame += 30) {
        if (ShowsEndOfMatch(Shot("at-" + std::to_string(frame) + ".png"), start)) {
            endSeen = frame;
        }
    }
    ASSERT_TRUE(endSeen) << "no screenshot shows the end of the match";
    EXPECT_FALSE(ShowsEndOfMatch(Shot("at-600.png"), start)) << "not while the match goes on";
    EXPECT_GT(*endSeen, 600) << "the match lasted a while before a floor filled";
    EXPECT_TRUE(report["match"]["gameOver"].get<bool>());
    int fullFloor = report["match"]["fullFloorNumber"].get<int>();
    EXPECT_GE(fullFloor, 1);
    EXPECT_LE(fullFloor, 5);
    EXPECT_EQ(report["scene"], "MainMenu") << "a scripted run stays where the match left it";
}

TEST_F(WindowPlayTest, DeliveriesPutAScoreOnTheScreen) {
    nlohmann::json report = Play(
        "90 screenshot first.png\n"
        "1490 screenshot last.png\n",
        {"--autoplay", "--frames", "1500"});
    EXPECT_GT(report["match"]["charactersDelivered"].get<int>(), 0);
    EXPECT_GT(report["match"]["perfectStopCount"].get<int>() +
                  report["match"]["goodStopCount"].get<int>(),
              0);
    PngPicture first = Shot("first.png");
    PngPicture last = Shot("last.png");
    // "SCORE: 0" became a longer number: the line's light letters changed.
    EXPECT_GT(first.CountLight(scoreLine, lightLevel), 300) << "the score shows from the start";
    EXPECT_GT(last.CountChanged(first, scoreLine, 60), 100) << "and changed";
}

TEST_F(WindowPlayTest, F11FillsTheScreenAndGivesTheWindowBack) {
    Play(
        "30 key f11 down\n"
        "31 key f11 up\n"
        "60 screenshot full.png\n"
        "70 key f11 down\n"
        "71 key f11 up\n"
        "100 screenshot back.png\n",
        {"--frames", "110"});
    // The virtual screen is 720 x 1280: fullscreen, the play area is all of it.
    PngPicture full = Shot("full.png");
    EXPECT_EQ(full.width(), 720);
    EXPECT_EQ(full.height(), 1280);
    PngPicture back = Shot("back.png");
    EXPECT_EQ(back.width(), 540);
    EXPECT_EQ(back.height(), 960);
}

// From outside, as a person would: the window made bigger, then a real mouse held on the
// up button through the X server, in a run that steps real time.
// An outside-in smoke test: xdotool moves a real mouse on the wall clock, so whether the
// press lands before, during or after the opening zoom depends on the machine's speed. It
// runs on request (BELLHOP_XDOTOOL_SMOKE=1); the scripted tests above cover the same input
// frame by frame.
TEST_F(WindowPlayTest, ARealMouseOnTheUpButtonOfAResizedWindowMovesTheCar) {
    if (std::getenv("BELLHOP_XDOTOOL_SMOKE") == nullptr) {
        GTEST_SKIP() << "wall-clock smoke test; set BELLHOP_XDOTOOL_SMOKE=1 to run it";
    }
    std::optional<std::filesystem::path> xdotool = XvfbDisplay::FindProgram("xdotool");
    if (!xdotool) {
        GTEST_SKIP() << "xdotool is not installed (scripts/deps installs it)";
    }
    std::map<std::string, std::string> environment = Environment();
    BellhopProcess game;
    ASSERT_TRUE(game.Start(
        BELLHOP_BINARY,
        {"--scene", "Gameplay", "--seed", "5", "--seconds", "12", "--data-dir", data().string(),
         "--report", File("report.json").string(), "--screenshot", File("last.png").string()},
        File("game-err.txt"), environment));
    // 720 x 1280 is the whole play area; the up button's middle, design (880, 1785), is
    // then window pixel (587, 1190).
    BellhopProcess mouse;
    ASSERT_TRUE(mouse.Start("timeout", {"20",         xdotool->string(),
                                        "search",     "--sync",
                                        "--name",     "^Bellhop$",
                                        "windowsize", "--sync",
                                        "%1",         "720",
                                        "1280",       "windowfocus",
                                        "--sync",     "%1",
                                        "mousemove",  "--window",
                                        "%1",         "587",
                                        "1190",       "mousedown",
                                        "1",          "sleep",
                                        "2.5",        "mouseup",
                                        "1"},
                            File("xdotool-err.txt"), environment));
    mouse.Wait();
    game.Wait();
    EXPECT_EQ(mouse.exitCode, 0) << mouse.err;
    ASSERT_EQ(game.exitCode, 0) << game.err;
    nlohmann::json report = ReadJson(File("report.json"));
    // The real mouse runs on the wall clock, not on the game's frames: on a busy machine the
    // press may land late, so any drive shows that it reached the car.
    EXPECT_GT(report["match"]["elevatorMovedMeters"].get<double>(), 0.1);
    PngPicture last = Shot("last.png");
    EXPECT_EQ(last.width(), 720) << "the game drew at the window's new size";
    EXPECT_EQ(last.height(), 1280);
}

}  // namespace
