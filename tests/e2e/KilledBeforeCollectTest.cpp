// A game killed between a match's end and the result screen's collect: the mission coins the
// match paid are kept with the marks that say they were paid; the delivery coins of the
// uncollected match are gone, as the game has it.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/Mission.h"
#include "engine/TempFolder.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "platform/BellhopProcess.h"
#include "platform/desktop/SqliteSettingsBackend.h"
#include "progress/PlayerDataManager.h"

namespace {

constexpr int coinsBefore = 500;
constexpr int easyReward = 75;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::unique_ptr<engine::SettingsStore> OpenStore(const std::filesystem::path& data,
                                                 engine::Log& log) {
    std::string error;
    std::unique_ptr<engine::SqliteSettingsBackend> backend =
        engine::SqliteSettingsBackend::Open(data, log, error);
    EXPECT_TRUE(backend) << error;
    return backend ? std::make_unique<engine::SettingsStore>(std::move(backend), log) : nullptr;
}

Mission Held(const std::string& name, const std::string& difficulty, int goal, int coins) {
    Mission mission;
    mission.missionName = name;
    mission.missionGroup = name;
    mission.type = "Total";
    mission.difficulty = difficulty;
    mission.description = name;
    mission.goal = goal;
    mission.coinRew = coins;
    return mission;
}

// A player past the tutorial with 500 coins and a set drawn just now whose Easy mission
// ("Earn 250 coins") the development build's +1000 completes.
void Prepare(const std::filesystem::path& data) {
    engine::Log log;
    std::unique_ptr<engine::SettingsStore> store = OpenStore(data, log);
    ASSERT_TRUE(store);
    store->SetInt("TutorialDone", 1);
    PlayerDataManager::Open(*store, log);
    PlayerDataManager::AddCoins(coinsBefore, false);
    PlayerDataManager::SetCurrentMissions({Held("Hardwork", "Easy", 250, easyReward),
                                           Held("Steady", "Medium", 40, 150),
                                           Held("Atlas", "Hard", 5, 300)});
    // Drawn now, not at the slot: the set is not renewed while the test runs.
    PlayerDataManager::SetLastMissionTime(
        std::chrono::floor<std::chrono::seconds>(engine::Clock().Now()));
    PlayerDataManager::Close();
}

// Waits, at most a minute, for a line holding `text` in the file the game appends to.
bool LineAppears(const std::filesystem::path& file, const std::string& text) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ReadFile(file).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST(KilledBeforeCollectTest, TheMissionCoinsOfAnUncollectedMatchAreKept) {
    engine::test::TempFolder folder;
    const std::filesystem::path data = folder.Path() / "data";
    ASSERT_NO_FATAL_FAILURE(Prepare(data));

    // The window on SDL's offscreen driver, driven by taps at frames of 1/30 s: the tip's
    // button, the pre-match play, then the developer's button, +1000 and END. The result
    // screen then waits for a collect that never comes.
    const std::filesystem::path script = folder.Path() / "script.txt";
    std::ofstream(script) << "2 pointer down 540 1150\n"
                             "3 pointer up 540 1150\n"
                             "20 pointer down 540 1619\n"
                             "21 pointer up 540 1619\n"
                             "45 pointer down 1032 48\n"
                             "46 pointer up 1032 48\n"
                             "55 pointer down 884 156\n"
                             "56 pointer up 884 156\n"
                             "65 pointer down 884 256\n"
                             "66 pointer up 884 256\n";
    const std::filesystem::path analytics = folder.Path() / "analytics.jsonl";
    BellhopProcess game;
    ASSERT_TRUE(game.Start(
        BELLHOP_BINARY,
        {"--scene", "Gameplay", "--dev", "--seed", "5", "--fixed-dt", "0.0333333", "--data-dir",
         data.string(), "--input-script", script.string(), "--analytics", analytics.string()},
        folder.Path() / "err.txt", {{"SDL_VIDEODRIVER", "offscreen"}}));
    // The result screen reports the match's end as it has opened.
    bool resultShown = LineAppears(analytics, "\"name\":\"gameOver\"");
    game.Kill();
    ASSERT_TRUE(resultShown) << game.err;

    engine::Log log;
    std::unique_ptr<engine::SettingsStore> store = OpenStore(data, log);
    ASSERT_TRUE(store);
    nlohmann::json record =
        nlohmann::json::parse(store->GetString(PlayerDataManager::playerDataKey, "{}"));
    EXPECT_EQ(record["coins"], coinsBefore + easyReward)
        << "the mission's coins, and not the uncollected delivery coins";
    ASSERT_EQ(record["currentMissions"].size(), 3u);
    EXPECT_TRUE(record["currentMissions"][0]["rewardsGiven"].get<bool>());
    EXPECT_GE(record["currentMissions"][0]["progress"].get<int>(), 250);
    store.reset();

    // The next start reads them back.
    const std::filesystem::path report = folder.Path() / "report.json";
    BellhopProcess next = BellhopProcess::Run(
        {"--headless", "--frames", "2", "--data-dir", data.string(), "--report", report.string()},
        folder.Path());
    ASSERT_EQ(next.exitCode, 0) << next.err;
    nlohmann::json player = nlohmann::json::parse(ReadFile(report))["player"];
    EXPECT_EQ(player["coins"], coinsBefore + easyReward);
    EXPECT_EQ(player["missions"][0]["missionName"], "Hardwork");
    EXPECT_TRUE(player["missions"][0]["rewardsGiven"].get<bool>());
}

}  // namespace
