#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/TempFolder.h"

extern char** environ;

namespace {

using engine::test::TempFolder;

// Runs the built executable with `args`; its exit code.
int RunBellhop(std::vector<std::string> args) {
    args.insert(args.begin(), BELLHOP_BINARY);
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        ADD_FAILURE() << "cannot start " << BELLHOP_BINARY;
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json ReadReport(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json report = nlohmann::json::parse(text.str());
    // The only member that depends on the machine.
    report.erase("wall_seconds");
    return report;
}

// A player who has been through the tutorial (the first run in a fresh data folder is the
// tutorial), then one match of `seconds` with `seed`.
nlohmann::json PlayMatch(const TempFolder& temp, const std::string& name, int seed, int seconds) {
    std::string data = (temp.Path() / name).string();
    std::filesystem::path report = temp.Path() / (name + ".json");
    EXPECT_EQ(RunBellhop({"--headless", "--autoplay", "--seed", "1", "--scene", "Gameplay",
                          "--seconds", "120", "--data-dir", data}),
              0);
    EXPECT_EQ(RunBellhop({"--headless", "--autoplay", "--seed", std::to_string(seed), "--scene",
                          "Gameplay", "--seconds", std::to_string(seconds), "--data-dir", data,
                          "--report", report.string()}),
              0);
    return ReadReport(report);
}

TEST(AutoplayRunTest, TheSameSeedPlaysTheSameMatch) {
    TempFolder temp;
    nlohmann::json first = PlayMatch(temp, "first", 11, 150);
    nlohmann::json second = PlayMatch(temp, "second", 11, 150);
    nlohmann::json other = PlayMatch(temp, "other", 12, 150);
    EXPECT_EQ(first, second);
    EXPECT_NE(first["match"], other["match"]);
    EXPECT_EQ(first["log_errors"], 0);
    EXPECT_EQ(first["scene"], "Gameplay");
    EXPECT_GE(first["match"]["charactersDelivered"].get<int>(), 20);
}

// The whole loop from a first start, by either player: the tutorial, then match after
// match, each collected. The report lists every match that ended, each with the fields of
// "match", and the saved record holds what they paid; the same seed plays it all again.
class AutoplayLoopTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(AutoplayLoopTest, ASeedPlaysTheSameLoopAndTheReportListsItsMatches) {
    TempFolder temp;
    auto play = [&temp](const std::string& name) {
        std::filesystem::path report = temp.Path() / (name + ".json");
        std::vector<std::string> args = GetParam();
        args.insert(args.end(), {"--seed", "4", "--seconds", "1500", "--data-dir",
                                 (temp.Path() / name).string(), "--report", report.string()});
        EXPECT_EQ(RunBellhop(args), 0);
        return ReadReport(report);
    };
    nlohmann::json first = play("first");
    EXPECT_EQ(first, play("again"));
    EXPECT_EQ(first["log_errors"], 0);

    const nlohmann::json& matches = first["matches"];
    ASSERT_GE(matches.size(), 3u);
    int earned = 0;
    for (const nlohmann::json& match : matches) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : match.items()) {
            keys.push_back(key);
        }
        std::vector<std::string> expectedKeys;
        for (const auto& [key, value] : first["match"].items()) {
            expectedKeys.push_back(key);
        }
        EXPECT_EQ(keys, expectedKeys);
        EXPECT_EQ(match["gameOver"], true);
        EXPECT_GE(match["fullFloorNumber"].get<int>(), 1)
            << "a match the player does not quit ends on a full floor";
        EXPECT_GE(match["sessionLeght"].get<int>(), 60);
        earned += match["totalCoins"].get<int>() + match["totalCoinsFromMissions"].get<int>();
    }
    // Every match collected, but perhaps the last one, whose mission coins are kept anyway;
    // between matches the player pulls in the gacha, at its price (records/GameVars.json).
    constexpr int gachaPrice = 1000;
    const nlohmann::json& player = first["player"];
    int coins = player["coins"].get<int>();
    int lastDeliveries = matches.back()["totalCoins"].get<int>();
    auto spentOnPulls = [coins](int kept) {
        return coins <= kept && (kept - coins) % gachaPrice == 0;
    };
    EXPECT_TRUE(spentOnPulls(earned) || spentOnPulls(earned - lastDeliveries))
        << coins << " of " << earned << " earned";
    ASSERT_EQ(player["missions"].size(), 3u);
    EXPECT_EQ(player["missions"][0]["difficulty"], "Easy");
    EXPECT_EQ(player["missions"][2]["difficulty"], "Hard");
}

INSTANTIATE_TEST_SUITE_P(Players, AutoplayLoopTest,
                         ::testing::Values(std::vector<std::string>{"--headless", "--autoplay"},
                                           std::vector<std::string>{"--headless", "--autoplay",
                                                                    "human"}));

}  // namespace
