/*
 * Checks the life of a run inside the test process: booting, stepping frames to the end, and
 * finishing with a report. GameBoot::Start builds the game from options and a settings opener, and
 * a GameRun then drives that boot one frame at a time, counting frames and simulated seconds. The
 * caller asks IsLastFrame, calls Frame, and calls Finish once the run is over. Settings live in
 * memory, so no test touches a player's file.
 */
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "engine/TempFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/storage/MemorySettingsBackend.h"

namespace {

// Gives Start a function that makes a new, empty store when called. It leaves the error text
// alone, as that matters just for an opener that returns null.
GameBoot::SettingsOpener InMemory() {
    return [](engine::Log&, std::string&) -> std::unique_ptr<engine::SettingsBackend> {
        return std::make_unique<engine::MemorySettingsBackend>();
    };
}

// Counts the quit notifications it gets.
class QuitWatcher final : public engine::Component {
public:
    // The count belongs to the caller, who can read it without access to the component.
    explicit QuitWatcher(int& quits) : quits_(quits) {}
    void OnApplicationQuit() override { ++quits_; }

private:
    int& quits_;
};

class GameRunTest : public ::testing::Test {
protected:
    // The game booted on the menu with its settings in memory, as a front would have it.
    std::unique_ptr<GameBoot> Boot(const RunOptions& options) {
        std::ostringstream err;
        std::unique_ptr<GameBoot> boot = GameBoot::Start(options, InMemory(), err);
        // Assertions that end a test need a void function, so this one just records the failure
        // and callers check the pointer before using it.
        EXPECT_TRUE(boot) << err.str();
        return boot;
    }

    // Frames of `frameTime` until the run says it is over (at most 10,000), checking that
    // IsLastFrame foretold it.
    static int64_t RunOut(GameRun& run, double frameTime) {
        // The limit keeps a run that fails to end from hanging the test.
        for (int i = 0; i < 10000; ++i) {
            // The question has to come before Frame and with the same frame time, because Frame
            // moves the count on.
            bool last = run.IsLastFrame(frameTime);
            bool more = run.Frame(frameTime);
            EXPECT_EQ(last, !more) << "frame " << run.frames();
            if (!more) {
                break;
            }
        }
        return run.frames();
    }
};

TEST_F(GameRunTest, TheRunLastsItsFramesOrSeconds) {
    struct Case {
        const char* name;
        bool headless;
        std::optional<int64_t> frames;
        std::optional<double> seconds;
        // The frame time the front steps; the fixed one is 1/60 s.
        double frameTime;
        int64_t expectedFrames;
        double expectedSeconds;
    };
    // In the last case 3 frames of 0.03 s reach 0.09 s, short of 0.1, so a fourth runs and the
    // total is 0.12 s.
    const std::vector<Case> cases = {
        {"frames", true, 7, std::nullopt, 1.0 / 60.0, 7, 7.0 / 60.0},
        {"seconds of fixed frames", true, std::nullopt, 0.5, 1.0 / 60.0, 30, 0.5},
        {"a headless run without either: 10 s", true, std::nullopt, std::nullopt, 1.0 / 60.0, 600,
         10.0},
        {"frames of the window's real time", false, 4, std::nullopt, 0.02, 4, 0.08},
        // Real frame times count until the seconds are reached.
        {"seconds of real time", false, std::nullopt, 0.1, 0.03, 4, 0.12},
    };
    RunOptions menu;
    menu.headless = true;
    std::unique_ptr<GameBoot> boot = Boot(menu);
    ASSERT_TRUE(boot);
    // The cases share one booted game, yet each new GameRun must count its frames and seconds from
    // zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunOptions options;
        options.headless = c.headless;
        options.frames = c.frames;
        options.seconds = c.seconds;
        GameRun run(*boot, options, std::cerr);
        EXPECT_EQ(RunOut(run, c.frameTime), c.expectedFrames);
        EXPECT_NEAR(run.simSeconds(), c.expectedSeconds, 1e-12);
    }
}

TEST_F(GameRunTest, AWindowWithoutFramesOrSecondsRunsUntilItIsClosed) {
    RunOptions options;
    std::unique_ptr<GameBoot> boot = Boot(options);
    ASSERT_TRUE(boot);
    GameRun run(*boot, options, std::cerr);
    // 700 frames go past the 600 at which a headless run without a length would end.
    for (int i = 0; i < 700; ++i) {
        ASSERT_FALSE(run.IsLastFrame(1.0 / 60.0));
        ASSERT_TRUE(run.Frame(1.0 / 60.0));
    }
}

TEST_F(GameRunTest, FinishSendsTheQuitNotificationThenWritesTheReport) {
    engine::test::TempFolder temp;
    RunOptions options;
    options.headless = true;
    options.seed = 9;
    options.frames = 3;
    options.report = temp.Path() / "report.json";
    std::unique_ptr<GameBoot> boot = Boot(options);
    ASSERT_TRUE(boot);
    int quits = 0;
    boot->engine().CreateGameObject("Watcher").AddComponent<QuitWatcher>(quits);
    GameRun run(*boot, options, std::cerr);
    RunOut(run, options.fixedDeltaTime);
    std::ostringstream err;
    EXPECT_EQ(run.Finish(err), 0) << err.str();
    EXPECT_EQ(quits, 1);
    std::ifstream file(*options.report);
    nlohmann::json report = nlohmann::json::parse(file);
    EXPECT_EQ(report["frames"], 3);
    // 3 frames of 1/60 s are 0.05 s.
    EXPECT_DOUBLE_EQ(report["sim_seconds"].get<double>(), 0.05);
    EXPECT_EQ(report["seed"], 9);
    EXPECT_EQ(report["scene"], "MainMenu");
}

TEST_F(GameRunTest, SettingsThatCannotBeOpenedFailTheBootWithTheirLine) {
    std::ostringstream err;
    std::unique_ptr<GameBoot> boot = GameBoot::Start(
        RunOptions{},
        [](engine::Log&, std::string& error) -> std::unique_ptr<engine::SettingsBackend> {
            // The opener supplies just the reason; Start adds the program's name in front and the
            // line break after it.
            error = "cannot open /nowhere/settings.db";
            return nullptr;
        },
        err);
    EXPECT_EQ(boot, nullptr);
    EXPECT_EQ(err.str(), "bellhop: cannot open /nowhere/settings.db\n");
}

}  // namespace
