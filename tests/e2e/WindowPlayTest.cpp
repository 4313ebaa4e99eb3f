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
#include "engine/json/Json.h"
#include "engine/storage/SettingsStore.h"
#include "platform/BellhopProcess.h"
#include "platform/PngPicture.h"
#include "platform/desktop/SqliteSettingsBackend.h"
#include "progress/PlayerData.h"
#include "progress/PlayerDataManager.h"

namespace {

using engine::Rect;

// Where a person looks, in pixels of the 540 x 960 window.
const Rect shaft{375.0f, 120.0f, 100.0f, 680.0f};

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// The game under a virtual display, with the tutorial already played, driven by a script
// of device events pushed into SDL's queue; a scripted run steps 1/30 s a frame.
//
// Only what needs a real window is played here: the keys, the mouse and a finger reaching
// the car, F11, losing the focus, a new window size. What the game shows as it plays (a
// match that ends on a full floor, the score of deliveries) is drawn by the same software
// renderer headless: tests/e2e/HeadlessPlayTest.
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

    // Runs the window in a match with the script, after taps on the tip's button and on the
    // pre-match screen's play (play starts at frame 30); the report is read back.
    nlohmann::json Play(const std::string& script, std::vector<std::string> args) {
        args.insert(args.end(), {"--scene", "Gameplay"});
        return Run(
            "2 pointer down 540 1150\n"
            "3 pointer up 540 1150\n"
            "20 pointer down 540 1619\n"
            "21 pointer up 540 1619\n" +
                script,
            std::move(args));
    }

    // Runs the window with the script from its start scene.
    nlohmann::json Run(const std::string& script, std::vector<std::string> args) {
        std::ofstream(File("script.txt")) << script;
        args.insert(args.end(), {"--seed", "5", "--fixed-dt", "0.0333333", "--data-dir",
                                 data().string(), "--input-script", File("script.txt").string(),
                                 "--report", File("report.json").string()});
        BellhopProcess run = BellhopProcess::Run(args, temp_.Path(), Environment());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        return ReadJson(File("report.json"));
    }

    // A new player's record with these coins, saved before the game starts.
    void SaveCoins(int coins) {
        engine::Log log;
        std::string error;
        std::unique_ptr<engine::SqliteSettingsBackend> backend =
            engine::SqliteSettingsBackend::Open(data(), log, error);
        ASSERT_TRUE(backend) << error;
        engine::SettingsStore settings(std::move(backend), log);
        PlayerData record;
        record.Init();
        record.coins = coins;
        settings.SetString(PlayerDataManager::playerDataKey, engine::ToJsonText(record, true));
    }

    // The coins of the player's saved record.
    int SavedCoins() {
        engine::Log log;
        std::string error;
        std::unique_ptr<engine::SqliteSettingsBackend> backend =
            engine::SqliteSettingsBackend::Open(data(), log, error);
        EXPECT_TRUE(backend) << error;
        if (!backend) {
            return -1;
        }
        engine::SettingsStore settings(std::move(backend), log);
        nlohmann::json record = nlohmann::json::parse(settings.GetString("PlayerData", "{}"));
        return record.value("coins", -1);
    }

    PngPicture Shot(const std::string& name) const {
        std::optional<PngPicture> picture = PngPicture::Load(File(name));
        EXPECT_TRUE(picture) << name;
        return picture.value_or(PngPicture());
    }

    engine::test::TempFolder temp_;
    std::unique_ptr<XvfbDisplay> display_;
};

TEST_F(WindowPlayTest, KeysMouseAndAFingerMoveTheCar) {
    // The camera's opening zoom is over after two seconds.
    nlohmann::json report = Play(
        "60 screenshot start.png\n"
        "70 key up down\n"  // hold the up arrow for a second
        "100 key up up\n"
        "110 screenshot after-key.png\n"
        "120 pointer down 200 1785\n"  // hold the down button with the mouse
        "150 pointer up 200 1785\n"
        "160 screenshot after-mouse.png\n"
        "170 touch down 880 1785\n"  // and the up button with a finger
        "200 touch up 880 1785\n"
        "210 screenshot after-touch.png\n",
        {"--frames", "211"});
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
}

// From the menu, as a person plays it with the mouse: play, the tip, the pre-match play, a
// match (its score made with the development build's +1000 and ended with END), the
// post-match missions, the result's collect, and back at the menu. The coins are kept: a
// second start of the game plays the same and collects on top of them.
TEST_F(WindowPlayTest, AMatchFromTheMenuToTheCollectedCoinsIsKeptAcrossARestart) {
    const std::string script =
        "70 pointer down 540 1745\n"  // the menu's play, once the intro has shown the menu
        "71 pointer up 540 1745\n"
        "100 pointer down 540 1150\n"  // the tip's button
        "101 pointer up 540 1150\n"
        "125 pointer down 540 1619\n"  // the pre-match play
        "126 pointer up 540 1619\n"
        "150 pointer down 1032 48\n"  // the developer's button, +1000, END
        "151 pointer up 1032 48\n"
        "160 pointer down 884 156\n"
        "161 pointer up 884 156\n"
        "170 pointer down 884 256\n"
        "171 pointer up 884 256\n"
        "480 screenshot result.png\n"
        "520 pointer down 540 1395\n"  // the result's collect
        "521 pointer up 540 1395\n"
        "590 screenshot menu.png\n";
    nlohmann::json first = Run(script, {"--frames", "600"});
    EXPECT_EQ(first["scene"], "MainMenu") << "back at the menu";
    int earned = first["match"]["totalCoins"].get<int>() +
                 first["match"]["totalCoinsFromMissions"].get<int>();
    EXPECT_GE(earned, 1000);
    EXPECT_EQ(SavedCoins(), earned);
    EXPECT_GT(Shot("result.png").SampledColours(), 20u);

    nlohmann::json second = Run(script, {"--frames", "600"});
    int again = second["match"]["totalCoins"].get<int>() +
                second["match"]["totalCoinsFromMissions"].get<int>();
    EXPECT_EQ(SavedCoins(), earned + again) << "the first run's coins were read back and kept";
}

// The rooms as a person plays them with the mouse: from the menu into the gacha, a pull
// (hurried with a tap, the padlock tapped open, the room read), back to the machine and to the
// menu; into the hotel, the room won put on the ground floor from the chooser's second page,
// back (which saves the layout); then a match, whose ground floor shows the new room.
TEST_F(WindowPlayTest, ARoomWonAtTheGachaAndPlacedInTheHotelShowsInTheNextMatch) {
    SaveCoins(1000);
    nlohmann::json report =
        Run("70 pointer down 885 1450\n"  // the menu's gacha button
            "71 pointer up 885 1450\n"
            "110 pointer down 540 1715\n"  // pull
            "111 pointer up 540 1715\n"
            "130 pointer down 540 900\n"  // hurry the machine
            "131 pointer up 540 900\n"
            "215 pointer down 540 700\n"  // the padlock
            "216 pointer up 540 700\n"
            "300 screenshot reveal.png\n"
            "310 pointer down 95 85\n"  // back to the machine, then to the menu
            "311 pointer up 95 85\n"
            "350 pointer down 95 85\n"
            "351 pointer up 95 85\n"
            "390 pointer down 654 1447\n"  // the menu's hotel button
            "391 pointer up 654 1447\n"
            "445 screenshot hotel-before.png\n"
            "450 pointer down 400 1460\n"  // the ground floor
            "451 pointer up 400 1460\n"
            "465 pointer down 925 1470\n"  // the chooser's next page
            "466 pointer up 925 1470\n"
            "480 pointer down 775 750\n"  // its second room, the one won
            "481 pointer up 775 750\n"
            "490 screenshot hotel-after.png\n"
            "500 pointer down 95 85\n"  // back to the menu
            "501 pointer up 95 85\n"
            "560 pointer down 540 1745\n"  // play, the tip, the pre-match play
            "561 pointer up 540 1745\n"
            "590 pointer down 540 1150\n"
            "591 pointer up 540 1150\n"
            "615 pointer down 540 1619\n"
            "616 pointer up 540 1619\n"
            "668 screenshot match.png\n",
            {"--frames", "680"});
    EXPECT_EQ(report["scene"], "Gameplay");
    const nlohmann::json& player = report["player"];
    EXPECT_EQ(player["coins"], 0);
    ASSERT_EQ(player["ownedRooms"].size(), 6u);
    const std::string won = player["ownedRooms"][5].get<std::string>();
    EXPECT_EQ(player["layout"][0], won) << "saved on the way back";
    EXPECT_EQ(player["layout"][1], "Dojo");
    EXPECT_GT(Shot("reveal.png").SampledColours(), 20u);

    // The ground floor's room and the floor above it, as the camera frames the hotel in the
    // customization scene and in a match alike (pixels of the 540 x 960 window).
    const Rect groundFloor{45.0f, 690.0f, 330.0f, 95.0f};
    const Rect secondFloor{45.0f, 555.0f, 330.0f, 95.0f};
    const int area = static_cast<int>(groundFloor.width * groundFloor.height);
    PngPicture before = Shot("hotel-before.png");
    PngPicture after = Shot("hotel-after.png");
    PngPicture match = Shot("match.png");
    EXPECT_GT(after.CountChanged(before, groundFloor, 40), area / 3) << "the room changed";
    EXPECT_LT(after.CountChanged(before, secondFloor, 40), area / 50) << "the floor above not";
    EXPECT_LT(match.CountChanged(after, groundFloor, 40), area / 20)
        << "the match shows the room placed";
}

TEST_F(WindowPlayTest, LosingTheFocusLetsGoOfTheHeldKey) {
    // The up arrow goes down and the window loses the focus half a second later: the key
    // is never released, as when a person switches to another window while holding it.
    nlohmann::json report = Play(
        "70 key up down\n"
        "85 focus lost\n",
        {"--frames", "150"});
    // Held for the whole 80 frames, the car goes some 24 m.
    double moved = report["match"]["elevatorMovedMeters"].get<double>();
    EXPECT_GT(moved, 0.5) << "it moved while the key was held";
    EXPECT_LT(moved, 3.0) << "and glided onto a floor once the focus was lost";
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

TEST_F(WindowPlayTest, AResizedWindowDrawsAtItsSizeAndTheMouseStillFindsTheButtons) {
    // The window dragged to 630 x 1120 points; then the up button held with the mouse at
    // its place in the new layout (the script gives design pixels; they map through the
    // new play area).
    nlohmann::json report = Play(
        "60 resize 630 1120\n"
        "90 screenshot resized.png\n"
        "100 pointer down 880 1785\n"
        "130 pointer up 880 1785\n"
        "140 screenshot after-mouse.png\n",
        {"--frames", "141"});
    PngPicture resized = Shot("resized.png");
    EXPECT_EQ(resized.width(), 630);
    EXPECT_EQ(resized.height(), 1120);
    EXPECT_GT(resized.SampledColours(), 50u) << "the hotel is drawn at the new size";
    // The shaft's place scaled to the new size.
    const Rect scaledShaft{shaft.x * 630.0f / 540.0f, shaft.y * 1120.0f / 960.0f,
                           shaft.width * 630.0f / 540.0f, shaft.height * 1120.0f / 960.0f};
    EXPECT_GT(Shot("after-mouse.png").CountChanged(resized, scaledShaft, 40), 2000)
        << "the up button moved the car";
    EXPECT_GT(report["match"]["elevatorMovedMeters"].get<double>(), 3.0);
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
