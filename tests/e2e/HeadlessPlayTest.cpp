#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include "app/DataFolder.h"
#include "app/GameBoot.h"
#include "app/GameRun.h"
#include "common/MatchReport.h"
#include "engine/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "frontend/PrematchPopup.h"
#include "frontend/TipsPopup.h"
#include "match/Pointer.h"
#include "platform/PngPicture.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlContext.h"

namespace {

using engine::Rect;

// Where a person looks, in pixels of the 540 x 960 play area.
const Rect scoreLine{130.0f, 15.0f, 280.0f, 60.0f};
// Inside the round down button.
const Rect downButton{75.0f, 865.0f, 50.0f, 50.0f};
// The middle of the screen, where the end-of-match words stand.
const Rect middleBand{30.0f, 450.0f, 480.0f, 60.0f};
// Letters are drawn light over the game.
constexpr int lightLevel = 200;
// A scripted window steps 1/30 s a frame; so do these runs.
constexpr double frameTime = 0.0333333;

// The match's end as against how the match began: the hold buttons have gone and light
// words stand across the middle.
bool ShowsEndOfMatch(const PngPicture& shot, const PngPicture& start) {
    return shot.CountChanged(start, downButton, 40) > downButton.width * downButton.height / 2 &&
           shot.CountNewlyLight(start, middleBand, lightLevel) > 400;
}

// The whole game as `bellhop --headless --scene Gameplay --seed 5` runs it, with the
// tutorial already played, stepped here as a front steps it, laid out at 540 x 960 as the
// window is and drawn every frame as the window draws. Screenshots go through SDL's software
// renderer, the pixels a window of that size shows, without a display.
class HeadlessPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Result<std::filesystem::path> font = FontLocator::Find();
        ASSERT_TRUE(font) << font.Error();
        engine::Result<std::unique_ptr<SdlContext>> sdl = SdlContext::Open(0);
        ASSERT_TRUE(sdl) << sdl.Error();
        sdl_ = std::move(sdl).Value();
        engine::Result<std::unique_ptr<Screenshot>> camera =
            Screenshot::Open(540, 960, font.Value());
        ASSERT_TRUE(camera) << camera.Error();
        camera_ = std::move(camera).Value();
    }

    void Boot(bool autoplay) {
        options_.headless = true;
        options_.autoplay = autoplay;
        options_.scene = "Gameplay";
        options_.seed = 5;
        options_.fixedDeltaTime = frameTime;
        options_.dataDir = temp_.Path() / "data";
        options_.report = temp_.Path() / "report.json";
        std::string error;
        engine::Log log;
        {
            std::unique_ptr<engine::SettingsBackend> backend =
                DataFolder::OpenSettings(*options_.dataDir, log, error);
            ASSERT_TRUE(backend) << error;
            engine::SettingsStore(std::move(backend), log).SetInt("TutorialDone", 1);
        }
        std::ostringstream err;
        boot_ = GameBoot::Start(
            options_,
            [this](engine::Log& engineLog, std::string& why) {
                return DataFolder::OpenSettings(*options_.dataDir, engineLog, why);
            },
            err);
        ASSERT_TRUE(boot_) << err.str();
        boot_->engine().screen().SetSize(540, 960);
        run_.emplace(*boot_, options_, std::cerr);
    }

    engine::Engine& engine() { return boot_->engine(); }
    int64_t frame() const { return run_->frames(); }

    // Frames until `frame` have run.
    void StepTo(int64_t target) {
        while (frame() < target) {
            run_->Frame(frameTime);
        }
    }

    // The frame as drawn, as a picture.
    PngPicture Shot(const std::string& name) {
        std::filesystem::path file = temp_.Path() / name;
        std::optional<std::string> error =
            camera_->Take(engine().drawList(), {540.0f, 960.0f}, file);
        EXPECT_EQ(error, std::nullopt) << name;
        return PngPicture::Load(file).value_or(PngPicture());
    }

    // Taps the element as a finger would; the press counts from the next frame.
    void Tap(const engine::GameObject& element) { Pointer::Tap(engine(), element); }

    // The tip and the pre-match screen, closed as a person closes them: the tip's button,
    // then play, each once its screen shows.
    void PlayFromThePreMatchScreen() {
        StepTo(frame() + 10);
        auto* tip = dynamic_cast<TipsPopup*>(Popup::Top(engine()));
        ASSERT_NE(tip, nullptr);
        Tap(tip->button->gameObject());
        while (dynamic_cast<PrematchPopup*>(Popup::Top(engine())) == nullptr && frame() < 200) {
            StepTo(frame() + 1);
        }
        PrematchPopup* prematch = PrematchPopup::Instance();
        ASSERT_NE(prematch, nullptr);
        Tap(prematch->playButton->gameObject());
        StepTo(frame() + 20);
    }

    bool MatchIsOver() {
        for (const MatchReportSource::Field& field : MatchReport::Fields(engine())) {
            if (field.name == "gameOver") {
                return std::get<bool>(field.value);
            }
        }
        return false;
    }

    // The run's report, as `--report` writes it.
    nlohmann::json Report() {
        std::ostringstream err;
        EXPECT_EQ(run_->Finish(err), 0) << err.str();
        std::ifstream in(*options_.report);
        return nlohmann::json::parse(in);
    }

    engine::test::TempFolder temp_;
    std::unique_ptr<SdlContext> sdl_;
    std::unique_ptr<Screenshot> camera_;
    RunOptions options_;
    std::unique_ptr<GameBoot> boot_;
    std::optional<GameRun> run_;
};

TEST_F(HeadlessPlayTest, AnUnattendedMatchEndsOnAFullFloor) {
    Boot(false);
    ASSERT_NO_FATAL_FAILURE(PlayFromThePreMatchScreen());
    // The camera's opening zoom is over after two seconds.
    StepTo(60);
    PngPicture start = Shot("start.png");
    StepTo(600);
    EXPECT_FALSE(MatchIsOver()) << "the match lasts a while before a floor fills";
    EXPECT_FALSE(ShowsEndOfMatch(Shot("at-600.png"), start)) << "not while the match goes on";

    while (!MatchIsOver() && frame() < 2700) {
        StepTo(frame() + 1);
    }
    ASSERT_TRUE(MatchIsOver()) << "nobody runs the lift: a floor fills in 90 s";
    // Three seconds on, the end words have faded in and the camera has not zoomed out yet.
    StepTo(frame() + 90);
    EXPECT_TRUE(ShowsEndOfMatch(Shot("end.png"), start)) << "the end of the match is shown";

    StepTo(2700);
    nlohmann::json report = Report();
    EXPECT_TRUE(report["match"]["gameOver"].get<bool>());
    int fullFloor = report["match"]["fullFloorNumber"].get<int>();
    EXPECT_GE(fullFloor, 1);
    EXPECT_LE(fullFloor, 5);
    EXPECT_EQ(report["scene"], "Gameplay") << "without a player the result screen waits";
}

TEST_F(HeadlessPlayTest, DeliveriesPutAScoreOnTheScreen) {
    Boot(true);
    // The built-in player taps through the tip and the pre-match screen first.
    StepTo(150);
    PngPicture first = Shot("first.png");
    StepTo(1490);
    PngPicture last = Shot("last.png");
    nlohmann::json report = Report();
    EXPECT_GT(report["match"]["charactersDelivered"].get<int>(), 0);
    EXPECT_GT(report["match"]["perfectStopCount"].get<int>() +
                  report["match"]["goodStopCount"].get<int>(),
              0);
    // "SCORE: 0" became a longer number: the line's light letters changed.
    EXPECT_GT(first.CountLight(scoreLine, lightLevel), 300) << "the score shows from the start";
    EXPECT_GT(last.CountChanged(first, scoreLine, 60), 100) << "and changed";
}

}  // namespace
