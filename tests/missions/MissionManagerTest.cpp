#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "missions/MissionManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Fields = std::vector<std::string>;

struct LineCase {
    const char* line;
    Fields fields;
};

// The field rule's corners, fields as the rule finds them (doubled quotes not yet read).
const LineCase lineCases[] = {
    {"a,b,c", {"a", "b", "c"}},
    {"a,,c", {"a", "", "c"}},
    {",", {""}},
    {"", {}},
    // A comma at the end gives no field; a CR before the line feed gives an empty one.
    {"a,b,", {"a", "b"}},
    {"a,b\r", {"a", "b", ""}},
    {"a,\r", {"a", ""}},
    {R"("x, y",z)", {"x, y", "z"}},
    {R"("say ""hi""",z)", {R"(say ""hi"")", "z"}},
    // Too short to be quoted: the two quotes are an unquoted field.
    {R"("",z)", {R"("")", "z"}},
    {R"("ab"cd,e)", {"ab", "cd", "e"}},
    {R"("unclosed,x)", {R"("unclosed)", "x"}},
    // The longest quoted run finds no closing quote, so the field closes at its last
    // doubled quote: the rest starts a field of its own.
    {R"("a"",b)", {"a", R"(")", "b"}},
};

TEST(MissionManagerTest, SplitCsvLineFollowsTheFieldRule) {
    for (const LineCase& c : lineCases) {
        EXPECT_EQ(MissionManager::SplitCsvLine(c.line), c.fields) << "line: " << c.line;
    }
}

TEST(MissionManagerTest, SplitCsvGridSplitsAtLineFeedsAndReadsDoubledQuotesAsOne) {
    auto grid = MissionManager::SplitCsvGrid("h1,h2\n\"say \"\"hi\"\"\",\"\",x\"\"y\r\n");
    ASSERT_EQ(grid.size(), 3u);
    EXPECT_THAT(grid[0], ElementsAre("h1", "h2"));
    EXPECT_THAT(grid[1], ElementsAre(R"(say "hi")", R"(")", R"(x"y)", ""));
    EXPECT_TRUE(grid[2].empty());
}

class MissionTableTest : public ::testing::Test {
protected:
    MissionTableTest() {
        logging = log.OnMessage().Subscribe(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }

    engine::Log log;
    std::vector<std::string> lines;
    engine::Subscription logging;
};

TEST_F(MissionTableTest, LinesThatCannotBeMissionsAreLeftOutWithOneLineEach) {
    const std::string table =
        "missionName,tier,missionGroup,type,difficulty,description,variableA,variableB,expRew,"
        "coinRew,enabled\n"
        "Workload,1,Workload,Total,Easy,Deliver 60 guests,60,,0,75,1\n"
        "Busy,one,Busy,Total,Easy,Deliver 12 guests to floor X,12,X,0,75,1\n"
        "Steady,1,Steady,Total,Medium,Make 0 perfect stops,0,,0,150,1\n"
        "Atlas,3,Atlas,Total,Hard,Deliver 5 haulers,5,,0\n"
        "Hardwork, 3 ,Hardwork,Total,Hard,\"Earn 1,000 coins, \"\"fast\"\"\",+1000,,n/a,lots,2\n"
        "Nonstop,2,Nonstop,Single,Medium,Last 150 seconds,150,,0,150,1\r\n";
    MissionManager::Init(table, log);

    const std::vector<MissionRaw>& rows = MissionManager::missionRawList();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].missionName, "Workload");
    EXPECT_TRUE(rows[0].enabled);
    const MissionRaw& hardwork = rows[1];
    EXPECT_EQ(hardwork.tier, 3);
    EXPECT_EQ(hardwork.description, R"(Earn 1,000 coins, "fast")");
    EXPECT_EQ(hardwork.variableA, 1000);
    EXPECT_EQ(hardwork.expRew, 0);
    EXPECT_EQ(hardwork.coinRew, 0);
    EXPECT_FALSE(hardwork.enabled);
    EXPECT_EQ(rows[2].missionName, "Nonstop");
    EXPECT_TRUE(rows[2].enabled);

    EXPECT_THAT(lines, ElementsAre(HasSubstr("TextRawData/Missions line 3: tier 'one'"),
                                   HasSubstr("line 4: the goal (variableA) 0 is below 1"),
                                   HasSubstr("line 5: 9 fields, a mission needs 11"),
                                   HasSubstr("line 8: the line is empty"),
                                   HasSubstr("no enabled Hard mission")));
    EXPECT_TRUE(MissionManager::HasMissionNamed("Hardwork"));
    EXPECT_FALSE(MissionManager::HasMissionNamed("Busy"));
}

TEST_F(MissionTableTest, TheShippedTableGivesEveryMeasuredMissionAtEveryDifficulty) {
    std::ifstream file(std::string(BELLHOP_ASSETS_DIR) + "/TextRawData/Missions.csv");
    std::stringstream text;
    text << file.rdbuf();
    MissionManager::Init(text.str(), log);
    EXPECT_TRUE(lines.empty()) << lines.front();

    const std::vector<std::string> measured = {
        "Nonstop",      "Workload",     "Busy",         "Amity",         "Kindred",  "Exclusive",
        "Favoritism",   "Power Nap",    "Supplements",  "Straight edge", "Hardwork", "Prodigy",
        "Eureka!",      "Molten Core!", "Love Birds",   "Atlas",         "Steady",   "Pinpoint",
        "Intervention", "Spotless",     "Marathon",     "RPM",           "Throuple", "Frank & Igor",
        "Full House",   "Hijack",       "Private Party"};
    const std::vector<MissionRaw>& rows = MissionManager::missionRawList();
    for (const std::string& name : measured) {
        for (const char* difficulty : {"Easy", "Medium", "Hard"}) {
            EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                                    [&](const MissionRaw& row) {
                                        return row.missionName == name &&
                                               row.difficulty == difficulty;
                                    }),
                      1)
                << name << " " << difficulty;
        }
    }
    std::set<std::string> easyNames;
    for (const MissionRaw& row : rows) {
        SCOPED_TRACE(row.missionName + " " + row.difficulty);
        EXPECT_NE(std::find(measured.begin(), measured.end(), row.missionName), measured.end());
        // Groups are the rows' own names, so a set never holds one name twice and a renewal
        // never brings back a name of the set before.
        EXPECT_EQ(row.missionGroup, row.missionName);
        // The description states the goal, and only floor missions name a floor.
        if (row.variableA > 1) {
            EXPECT_THAT(row.description, HasSubstr(std::to_string(row.variableA)));
        }
        EXPECT_EQ(row.description.find('X') != std::string::npos, row.variableB == "X");
        EXPECT_GT(row.coinRew, 0);
        if (row.enabled && row.difficulty == "Easy") {
            easyNames.insert(row.missionName);
        }
    }
    // Enough names to draw a renewal that avoids five.
    EXPECT_GE(easyNames.size(), 20u);
}

}  // namespace
