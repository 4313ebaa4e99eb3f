/*
 * Draws missions from small tables and checks which rows can come up, what the drawn mission holds
 * and what is logged. The exclusions work in stages: names are compared first, then groups once
 * every name is excluded, and at last a mission is drawn regardless with a log line. The table
 * lives in MissionManager's static state, so it must be set with Init before a draw. As draws are
 * random, the tests count many of them or use tables that leave one possible answer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "missions/MissionDispacher.h"
#include "missions/MissionManager.h"

namespace {

using namespace std::chrono;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Two Easy names in one group, one Easy name in another, a disabled Easy row, and a Hard
// row: small enough to run out of candidates.
const char* const table =
    "missionName,tier,missionGroup,type,difficulty,description,variableA,variableB,expRew,"
    "coinRew,enabled\n"
    "Workload,1,Deliveries,Total,Easy,Deliver 60 guests,60,,0,75,1\n"
    "Busy,1,Deliveries,Total,Easy,Deliver 12 guests to floor X,12,X,0,75,1\n"
    "Steady,1,Stops,Total,Easy,Make 15 perfect stops,15,,0,75,1\n"
    "Atlas,1,Atlas,Total,Easy,Deliver a hauler,1,,0,75,0\n"
    "Hijack,3,Hijack,Single,Hard,Keep a special guest aboard for 20 seconds,20,,0,300,1";

class MissionDispacherTest : public ::testing::Test {
protected:
    MissionDispacherTest() {
        // Subscribes before Init so that the message about the missing Medium mission is caught.
        // The lines are cleared after that check, so each test sees just what its own draws log.
        logging = engine.log().OnMessage().Subscribe(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
        MissionManager::Init(table, engine.log());
        // The table has no Medium mission, and says so.
        EXPECT_THAT(lines, ElementsAre(HasSubstr("no enabled Medium mission")));
        lines.clear();
        engine.clock().Set(local_days{2024y / June / 3} + 16h + 20min + 5s + 600ms);
    }

    // How often each name is drawn in `draws` draws.
    std::map<std::string, int> Draw(int draws, std::string_view difficulty,
                                    std::string_view exclude1 = {},
                                    std::string_view exclude2 = {}) {
        std::map<std::string, int> names;
        for (int i = 0; i < draws; ++i) {
            std::optional<Mission> drawn =
                MissionDispacher::GetMission(engine, difficulty, exclude1, exclude2);
            // EXPECT_TRUE lets the loop go on after a failure, so the result is tested again
            // before it is dereferenced.
            EXPECT_TRUE(drawn);
            if (drawn) {
                ++names[drawn->missionName];
            }
        }
        return names;
    }

    engine::Engine engine;
    std::vector<std::string> lines;
    engine::Subscription logging;
};

TEST_F(MissionDispacherTest, DrawsEnabledRowsOfTheDifficultyWhoseNamesAreNotExcluded) {
    // Three names share 300 draws, about 100 each. If they are equally likely, the bound of 60
    // lies nearly five standard deviations below that, so chance alone hardly ever fails it. Atlas
    // is disabled and must not appear as a fourth name.
    std::map<std::string, int> all = Draw(300, "Easy");
    EXPECT_EQ(all.size(), 3u);
    for (const auto& [name, count] : all) {
        EXPECT_GT(count, 60) << name;
    }
    // The exclusions are compared with names: excluding the group text "Deliveries" keeps
    // nothing out, excluding "Workload" keeps Workload out.
    EXPECT_EQ(Draw(50, "Easy", "Deliveries").size(), 3u);
    // Busy stays available although it shares its group with the excluded Workload, because groups
    // do not count while a name is left.
    std::map<std::string, int> some = Draw(50, "Easy", "Workload", "Steady");
    EXPECT_EQ(some.size(), 1u);
    EXPECT_EQ(some.count("Busy"), 1u);
    EXPECT_TRUE(lines.empty());

    std::optional<Mission> hard = MissionDispacher::GetMission(engine, "Hard");
    ASSERT_TRUE(hard);
    EXPECT_EQ(hard->goal, 20);
    // The clock was set to 16:20:05.6, and the mission's date drops the 600 milliseconds.
    EXPECT_EQ(hard->missionDate, local_days{2024y / June / 3} + 16h + 20min + 5s);
}

TEST_F(MissionDispacherTest, WithEveryNameExcludedTheGroupsDecideAndThenNothing) {
    EXPECT_EQ(Draw(20, "Easy", "Workload", "Busy")["Steady"], 20);
    // All three names excluded, but the group "Stops" is not: Steady may repeat.
    std::optional<Mission> repeat =
        MissionDispacher::GetMission(engine, "Easy", "Workload", "Busy", "Steady", "Deliveries");
    ASSERT_TRUE(repeat);
    EXPECT_EQ(repeat->missionName, "Steady");
    EXPECT_THAT(lines, ElementsAre(HasSubstr("whose name repeats but whose group does not")));

    lines.clear();
    // Now both groups are excluded too, so any of the three Easy missions may come up. That is why
    // the log line is checked here and not the name.
    std::optional<Mission> any = MissionDispacher::GetMission(engine, "Easy", "Workload", "Busy",
                                                              "Steady", "Deliveries", "Stops");
    ASSERT_TRUE(any);
    EXPECT_THAT(lines, ElementsAre(AllOf(HasSubstr("every Easy mission is excluded by 'Workload', "
                                                   "'Busy', 'Steady', 'Deliveries', 'Stops'"),
                                         HasSubstr("drew one regardless"))));

    // The last resort needs at least one enabled row of the difficulty. Medium has none, so the
    // result is empty.
    EXPECT_FALSE(MissionDispacher::GetMission(engine, "Medium"));
}

TEST_F(MissionDispacherTest, AFloorMissionDrawsItsFloorAndWritesItForEveryCapitalX) {
    // Replaces the table from the constructor, so a Hard draw below must give this Workload row
    // and no longer Hijack. The first line is skipped as the header, whatever it says.
    MissionManager::Init(
        "header\n"
        "Busy,2,Busy,Total,Medium,\"Floor X, then X again; x stays\",30,X,4,150,1\n"
        "Workload,2,Workload,Total,Hard,Deliver X guests,30,,4,300,1",
        engine.log());
    std::set<int> floors;
    for (int i = 0; i < 200; ++i) {
        std::optional<Mission> mission = MissionDispacher::GetMission(engine, "Medium");
        ASSERT_TRUE(mission);
        ASSERT_GE(mission->objFloor, 1);
        ASSERT_LE(mission->objFloor, 5);
        const std::string floor = std::to_string(mission->objFloor);
        EXPECT_EQ(mission->description, "Floor " + floor + ", then " + floor + " again; x stays");
        floors.insert(mission->objFloor);
    }
    // With five equally likely floors, the chance that 200 draws miss one is about 5 * 0.8^200,
    // far below one in a billion.
    EXPECT_EQ(floors.size(), 5u);

    std::optional<Mission> plain = MissionDispacher::GetMission(engine, "Hard");
    ASSERT_TRUE(plain);
    // Without an X in variableB the mission has no floor: objFloor is -1 and the X in its
    // description stays as written.
    EXPECT_EQ(plain->objFloor, -1);
    EXPECT_EQ(plain->description, "Deliver X guests");
    EXPECT_EQ(plain->tier, 2);
    EXPECT_EQ(plain->goal, 30);
    EXPECT_EQ(plain->expRew, 4);
    EXPECT_EQ(plain->coinRew, 300);
    EXPECT_EQ(plain->progress, 0);
    EXPECT_FALSE(plain->rewardsGiven);
}

}  // namespace
