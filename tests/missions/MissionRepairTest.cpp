/*
 * Stores player records with damaged, sound or empty mission lists, starts the controller on them
 * and compares what is saved or held afterwards. A repair keeps each usable mission with its
 * progress, draws new ones for the difficulties left over, sorts them as Easy, Medium, Hard and
 * logs a single line. The order is Store, Start, check, and then Close before another record is
 * stored.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "missions/Mission_Ctl.h"
#include "missions/MissionsFixture.h"
#include "progress/PlayerDataManager.h"

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using MissionRepairTest = MissionsFixture;

// What the saved list holds before and what the controller must make of it: the names kept
// with their progress (empty: a newly drawn mission, progress 0) and the parts of the one
// log line.
struct RepairCase {
    const char* what;
    std::vector<Mission> saved;
    // kept and progress hold three entries each, matched by index with Mission::difficulties, so
    // entry 0 is the Easy mission whatever the saved order was.
    std::vector<std::string> kept;
    std::vector<int> progress;
    std::vector<std::string> logged;
};

TEST_F(MissionRepairTest, ACorruptSavedListIsRepairedWithOneLineAndNothingElseChanges) {
    // In the case with four missions, Workload comes first and keeps the Easy place, Steady is
    // dropped as a second Easy one, and Hijack moves ahead of Atlas. All three difficulties are
    // then filled, so nothing new is drawn.
    const RepairCase cases[] = {
        {"an unknown name",
         {Made("Teleport", "Easy", 10, 4), Made("Steady", "Medium", 40, 12),
          Made("Atlas", "Hard", 5, 2)},
         {"", "Steady", "Atlas"},
         {0, 12, 2},
         {"dropped 'Teleport', which is no mission", "drew a new Easy mission"}},
        {"the wrong order",
         {Made("Atlas", "Hard", 5, 2), Made("Workload", "Easy", 60, 30),
          Made("Steady", "Medium", 40, 12)},
         {"Workload", "Steady", "Atlas"},
         {30, 12, 2},
         {"put the missions in the order Easy, Medium, Hard"}},
        {"one mission",
         {Made("Steady", "Medium", 40, 12)},
         {"", "Steady", ""},
         {0, 12, 0},
         {"drew a new Easy mission", "drew a new Hard mission"}},
        {"two of one difficulty and a fourth",
         {Made("Workload", "Easy", 60, 30), Made("Steady", "Easy", 15, 3),
          Made("Atlas", "Hard", 5, 2), Made("Hijack", "Medium", 12, 1)},
         {"Workload", "Hijack", "Atlas"},
         {30, 1, 2},
         {"dropped 'Steady', a second Easy mission",
          "put the missions in the order Easy, Medium, Hard"}},
        {"a goal of 0 and an unknown difficulty",
         {Made("Workload", "Easy", 0, 30), Made("Steady", "Expert", 40, 12),
          Made("Atlas", "Hard", 5, 2)},
         {"", "", "Atlas"},
         {0, 0, 2},
         {"dropped 'Workload' with the goal 0", "dropped 'Steady' of the difficulty 'Expert'",
          "drew a new Easy mission", "drew a new Medium mission"}},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        PlayerData record;
        record.Init();
        // These values differ from one another and are compared after the repair, so a repair that
        // rebuilt the whole record instead of its mission list would show up.
        record.coins = 1234;
        record.hardCurrency = 7;
        record.unlockedFloors = {"Casino", "Dojo", "Aquarium"};
        record.lastDateChagedMission = "06/03/2024 09:00:00";
        record.currentMissions = c.saved;
        Store(record);
        Start();

        PlayerData saved = Saved();
        ASSERT_EQ(saved.currentMissions.size(), 3u);
        std::set<std::string> names;
        for (size_t i = 0; i < 3; ++i) {
            const Mission& mission = saved.currentMissions[i];
            EXPECT_EQ(mission.difficulty, Mission::difficulties[i]);
            // The name of a newly drawn mission depends on chance, so for an empty entry just the
            // difficulty, the progress of 0 and the uniqueness of the name are checked.
            if (!c.kept[i].empty()) {
                EXPECT_EQ(mission.missionName, c.kept[i]);
            }
            EXPECT_EQ(mission.progress, c.progress[i]);
            names.insert(mission.missionName);
        }
        // A drawn mission must not repeat the name of a kept one or of another drawn one.
        EXPECT_EQ(names.size(), 3u);
        // Several repairs still share one log line: the case with a goal of 0 drops two missions
        // and draws two, and all four parts are looked for in lines[0].
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_THAT(lines[0], HasSubstr("repaired the saved mission list"));
        for (const std::string& part : c.logged) {
            EXPECT_THAT(lines[0], HasSubstr(part));
        }
        EXPECT_EQ(saved.coins, 1234);
        EXPECT_EQ(saved.hardCurrency, 7);
        EXPECT_THAT(saved.unlockedFloors, ElementsAre("Casino", "Dojo", "Aquarium"));
        EXPECT_EQ(saved.lastDateChagedMission, "06/03/2024 09:00:00");
        EXPECT_EQ(saved.booster1Amount, 0);
        PlayerDataManager::Close();
    }
}

TEST_F(MissionRepairTest, ASoundListAndAFirstRunAreLeftAsTheyAre) {
    PlayerData record;
    record.Init();
    record.currentMissions = {Made("Workload", "Easy", 60, 30), Made("Steady", "Medium", 40, 12),
                              Made("Atlas", "Hard", 5, 2)};
    Store(record);
    Start();
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(current()[0].progress, 30);
    EXPECT_EQ(current()[2].missionName, "Atlas");

    // Closes the first record so that the next Start works on the fresh one stored below.
    PlayerDataManager::Close();
    PlayerData fresh;
    fresh.Init();
    Store(fresh);
    Start();
    // An empty list counts as a first run and not as damage, so no mission is drawn and nothing is
    // logged. A list with one mission, by contrast, is filled up to three.
    EXPECT_TRUE(current().empty());
    EXPECT_TRUE(lines.empty());
}

}  // namespace
