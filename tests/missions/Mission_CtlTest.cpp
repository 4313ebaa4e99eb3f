/*
 * Drives the mission controller through the fixture and checks three views of one state: the live
 * list behind `current()`, the record read back by `Saved()`, and what the calls return. A test
 * sets the clock or overwrites the live list, calls the controller, then compares. `Start()` has
 * to come before `missions()` and `current()`, since it opens the player data and creates the
 * controller. Time runs in local three-hour slots, and the saved date is the start of a slot.
 * Hand-made missions with chosen goals and progress keep the reward sums exact.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/GameplaySession.h"
#include "missions/Mission_Ctl.h"
#include "missions/MissionsFixture.h"
#include "progress/PlayerDataManager.h"

namespace {

using namespace std::chrono;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Keeps the order and any duplicates, so results can be compared place by place and the first test
// can count distinct names through a set.
std::vector<std::string> Names(const std::vector<Mission>& list) {
    std::vector<std::string> names;
    for (const Mission& mission : list) {
        names.push_back(mission.missionName);
    }
    return names;
}

// Order matters here: the tests expect the easy mission in place 0, the medium one in place 1 and
// the hard one in place 2.
std::vector<std::string> Difficulties(const std::vector<Mission>& list) {
    std::vector<std::string> difficulties;
    for (const Mission& mission : list) {
        difficulties.push_back(mission.difficulty);
    }
    return difficulties;
}

using Mission_CtlTest = MissionsFixture;

TEST_F(Mission_CtlTest, TheFirstSetIsEasyMediumHardWithThreeNamesAndFullBoosterStocks) {
    Start();
    engine.clock().Set(At(3, 16, 20, 5));
    // Creates the set forty times without moving the clock, because a single set with three
    // different names would not show that names do not repeat within a set.
    for (int draw = 0; draw < 40; ++draw) {
        missions().CreateMissionList();
        ASSERT_THAT(Difficulties(current()), ElementsAre("Easy", "Medium", "Hard"));
        std::vector<std::string> names = Names(current());
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u);
    }
    // `Saved()` parses the stored text again, so these checks fail if the list was changed in
    // memory but not written.
    PlayerData saved = Saved();
    EXPECT_EQ(Names(saved.currentMissions), Names(current()));
    // The stamp is the start of the slot and not the moment of creation: 16:20:05 falls in the
    // slot from 15:00 to 18:00. The text puts the month before the day.
    EXPECT_EQ(saved.lastDateChagedMission, "06/03/2024 15:00:00");
    EXPECT_EQ(saved.booster1Amount, 3);
    EXPECT_EQ(saved.booster2Amount, 3);
    for (const Mission& mission : saved.currentMissions) {
        EXPECT_EQ(mission.progress, 0);
    }
}

TEST_F(Mission_CtlTest, TheTimeIsFlooredToItsThreeHourSlot) {
    Start();
    struct Case {
        engine::Clock::LocalTime now;
        engine::Clock::LocalTime slot;
    };
    // Each pair is the clock and the slot expected for it. Slots start at 0, 3, 6 and so on up to
    // 21, so 14:30 gives 12:00. A boundary belongs to the slot it opens, and the last fraction of
    // a second before it still belongs to the old one.
    const Case cases[] = {
        {At(3, 0), At(3, 0)},           {At(3, 2, 59, 59), At(3, 0)},
        {At(3, 3), At(3, 3)},           {At(3, 14, 30), At(3, 12)},
        {At(3, 23, 59, 59), At(3, 21)}, {At(3, 20, 59, 59) + 999ms, At(3, 18)},
    };
    for (const Case& c : cases) {
        engine.clock().Set(c.now);
        // The expected slots hold whole seconds already, so the floor changes their type and not
        // their value.
        EXPECT_EQ(missions().GetRoundedTo12Time(), floor<seconds>(c.slot));
    }
}

// `CountdownText` is called on the class and works from its arguments alone, so this test needs no
// `Start()`.
TEST_F(Mission_CtlTest, TheCountdownShowsTwoDigitsOfHoursMinutesAndSeconds) {
    struct Case {
        milliseconds remaining;
        const char* separator;
        const char* text;
    };
    // Fractions of a second are dropped, not rounded: 9.999 seconds show as 09 and half a second
    // as 00. A negative remainder gives the zero text with colons, even though that case passes
    // "." as its separator.
    const Case cases[] = {
        {2h + 59min + 58s, ":", "02:59:58"},
        {3h, ":", "03:00:00"},
        {9s + 999ms, ":", "00:00:09"},
        {500ms, ":", "00:00:00"},
        {0ms, ":", "00:00:00"},
        {-5s, ".", "00:00:00"},
        // A day or more wraps to the hours of the day.
        {25h + 1min + 2s, ":", "01:01:02"},
        {2h + 59min + 58s, " : ", "02 : 59 : 58"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mission_Ctl::CountdownText(c.remaining, c.separator), c.text);
    }
}

TEST_F(Mission_CtlTest, TheSetRenewsAtTheNextThreeHourBoundary) {
    Start();
    engine.clock().Set(At(3, 12, 0, 2));
    // The store starts empty, so the first call makes a set although no slot boundary has passed
    // since the fixture set the clock to noon.
    EXPECT_TRUE(missions().RenewMissionsIfDue());
    std::vector<std::string> first = Names(current());
    // The set made at 12:00:02 runs to 15:00:00, not for three hours from its creation, which
    // leaves 2:59:58.
    EXPECT_EQ(Mission_Ctl::CountdownText(missions().NextMissionsTime() - engine.clock().Now()),
              "02:59:58");
    // Leaves marks that a renewal has to wipe: a completed and paid mission, the pack's hard
    // currency marked as given, and both booster stocks below 3.
    current()[0].progress = current()[0].goal;
    current()[0].rewardsGiven = true;
    PlayerDataManager::SetHardCurrencyGivenForMissionPack(true);
    PlayerDataManager::SetBooster1(0);
    PlayerDataManager::SetBooster2(1);

    // One millisecond before the boundary the set is still not due and has to stay as it is.
    engine.clock().Set(At(3, 14, 59, 59) + 999ms);
    EXPECT_FALSE(missions().RenewMissionsIfDue());
    EXPECT_EQ(Names(current()), first);

    engine.clock().Set(At(3, 15));
    EXPECT_TRUE(missions().RenewMissionsIfDue());
    ASSERT_THAT(Difficulties(current()), ElementsAre("Easy", "Medium", "Hard"));
    for (const Mission& mission : current()) {
        // The old groups are the old names: none comes back.
        EXPECT_THAT(first, Not(Contains(mission.missionName)));
        EXPECT_EQ(mission.progress, 0);
        EXPECT_FALSE(mission.rewardsGiven);
    }
    PlayerData saved = Saved();
    EXPECT_EQ(saved.lastDateChagedMission, "06/03/2024 15:00:00");
    // Clearing this mark is what lets the new set pay its hard currency; it would otherwise count
    // as paid already.
    EXPECT_FALSE(saved.hardCurrencyGivenForMissionPack);
    EXPECT_EQ(saved.booster1Amount, 3);
    EXPECT_EQ(saved.booster2Amount, 3);
    // Exactly on the boundary the countdown already aims at 18:00, so it reads a full three hours
    // and not zero.
    EXPECT_EQ(Mission_Ctl::CountdownText(missions().NextMissionsTime() - engine.clock().Now()),
              "03:00:00");
}

TEST_F(Mission_CtlTest, AClockSetBackADayCountsDownToTheNextSlotOfTheClock) {
    Start();
    // This set is stamped 4 June 12:00, which lies ahead of the clock once the clock goes back a
    // day below.
    engine.clock().Set(At(4, 12, 10));
    missions().CreateMissionList();
    std::vector<std::string> set = Names(current());

    engine.clock().Set(At(3, 12, 30));
    // The next time is right even before `RenewMissionsIfDue()` has touched the stamp: it follows
    // the clock, so 12:30 on 3 June gives 15:00 that day, two and a half hours away.
    EXPECT_EQ(missions().NextMissionsTime(), floor<seconds>(At(3, 15)));
    EXPECT_EQ(Mission_Ctl::CountdownText(missions().NextMissionsTime() - engine.clock().Now()),
              "02:30:00");
    // The call reports no renewal and keeps the missions, yet it still writes the record, as the
    // date checked below shows.
    EXPECT_FALSE(missions().RenewMissionsIfDue());
    EXPECT_EQ(Names(current()), set);
    // The set's time moves back to the current slot, so it renews when the clock says.
    EXPECT_EQ(Saved().lastDateChagedMission, "06/03/2024 12:00:00");

    // Counted from the old stamp, the next renewal would fall at 15:00 on 4 June. With the stamp
    // moved back it falls at 15:00 on 3 June, one second after this check.
    engine.clock().Set(At(3, 14, 59, 59));
    EXPECT_FALSE(missions().RenewMissionsIfDue());
    engine.clock().Set(At(3, 15));
    EXPECT_TRUE(missions().RenewMissionsIfDue());
    EXPECT_EQ(Saved().lastDateChagedMission, "06/03/2024 15:00:00");
}

TEST_F(Mission_CtlTest, AReplacedMissionKeepsItsPlaceAndRestartsTheCountdown) {
    Start();
    engine.clock().Set(At(3, 12, 5));
    missions().CreateMissionList();
    // Gives the two neighbours progress of their own, so that replacing the middle mission can be
    // seen to leave them alone.
    current()[0].progress = 7;
    current()[2].progress = 2;
    std::vector<std::string> before = Names(current());
    std::vector<int> replaced;
    // Collects indexes over both `ReplaceMission` calls, so finding one element again after the
    // second call shows that it raised no event.
    engine::Subscription listening =
        missions().OnMissionReplaced().Subscribe([&](int index) { replaced.push_back(index); });

    engine.clock().Set(At(3, 16, 10));
    // Passes the element of the live list itself; the second half of the test passes a copy
    // instead.
    missions().ReplaceMission(current()[1]);
    EXPECT_THAT(replaced, ElementsAre(1));
    ASSERT_THAT(Difficulties(current()), ElementsAre("Easy", "Medium", "Hard"));
    // The new mission must differ from all three earlier names, including the two that stay in the
    // set.
    EXPECT_THAT(before, Not(Contains(current()[1].missionName)));
    EXPECT_EQ(current()[1].progress, 0);
    EXPECT_EQ(current()[0].missionName, before[0]);
    EXPECT_EQ(current()[0].progress, 7);
    EXPECT_EQ(current()[2].progress, 2);
    EXPECT_EQ(Saved().currentMissions[1].missionName, current()[1].missionName);
    // The replacement at 16:10 moves the stamp to the 15:00 slot, so the next set is due at 18:00,
    // 1:50 later.
    EXPECT_EQ(Mission_Ctl::CountdownText(missions().NextMissionsTime() - engine.clock().Now()),
              "01:50:00");

    // A mission that is not one of the set replaces nothing, but the countdown restarts.
    Mission stranger = current()[0];
    engine.clock().Set(At(3, 18, 30));
    // The copy has the same name and values as the mission in place 0, yet nothing is replaced.
    // What counts is being an element of the live list, not looking like one.
    missions().ReplaceMission(stranger);
    EXPECT_THAT(replaced, ElementsAre(1));
    EXPECT_EQ(current()[0].progress, 7);
    // The stamp moves from the 15:00 slot to the 18:00 slot even though no mission changed.
    EXPECT_EQ(Saved().lastDateChagedMission, "06/03/2024 18:00:00");
}

TEST_F(Mission_CtlTest, EachMissionNameTakesItsMeasureOfTheMatch) {
    // `play` fills in the session of one match, and `gained` is what that match must add to the
    // mission's progress. An `objFloor` of -1 means the mission has no floor.
    struct Case {
        const char* name;
        int objFloor;
        std::function<void(GameplaySession&)> play;
        int gained;
    };
    // Floors count from 1, but the stop times are held from 0: floor 1 reads
    // `elevatorStopedAtFloor0`, while floor 3 reads `charactersDeliveredFloor3`. Times and
    // distances lose their fraction, so 12.9 adds 12 and 99.99 adds 99. Several names share one
    // measure, such as "Hardwork" and "Prodigy" with the total coins. "Pinpoint" ignores good
    // stops, and "Straight edge" gains 1 for a match without powerups that was not quit.
    const Case cases[] = {
        {"Nonstop", -1, [](GameplaySession& s) { s.sessionLeght = 131; }, 131},
        {"Workload", -1, [](GameplaySession& s) { s.charactersDelivered = 44; }, 44},
        {"Busy", 3, [](GameplaySession& s) { s.charactersDeliveredFloor3 = 9; }, 9},
        {"Busy", 5, [](GameplaySession& s) { s.charactersDeliveredFloor5 = 4; }, 4},
        // A floor mission without a floor gains nothing.
        {"Busy", -1, [](GameplaySession& s) { s.charactersDeliveredFloor1 = 4; }, 0},
        {"Power Nap", 1, [](GameplaySession& s) { s.elevatorStopedAtFloor0 = 12.9f; }, 12},
        {"Power Nap", 5, [](GameplaySession& s) { s.elevatorStopedAtFloor4 = 3.5f; }, 3},
        {"Amity", -1, [](GameplaySession& s) { s.sameFamilyDelivered = 2; }, 2},
        {"Kindred", -1, [](GameplaySession& s) { s.sameFloorDelivered = 5; }, 5},
        {"Exclusive", -1, [](GameplaySession& s) { s.specialCharactersDelivered = 6; }, 6},
        {"Favoritism", -1, [](GameplaySession& s) { s.specialCharactersDelivered = 6; }, 6},
        {"Supplements", -1, [](GameplaySession& s) { s.powerupsUsed = 2; }, 2},
        {"Straight edge", -1, [](GameplaySession&) {}, 1},
        {"Straight edge", -1, [](GameplaySession& s) { s.powerupsUsed = 1; }, 0},
        // A quit match counts for every mission, but is no clean match.
        {"Straight edge", -1, [](GameplaySession& s) { s.forcedGameOver = true; }, 0},
        {"Hardwork", -1, [](GameplaySession& s) { s.totalCoins = 310; }, 310},
        {"Prodigy", -1, [](GameplaySession& s) { s.totalCoins = 310; }, 310},
        {"Eureka!", -1, [](GameplaySession& s) { s.specialScientistsDelivered = 2; }, 2},
        {"Molten Core!", -1, [](GameplaySession& s) { s.specialRepairmenDelivered = 3; }, 3},
        {"Love Birds", -1, [](GameplaySession& s) { s.specialDoubleSpaceDelivered = 1; }, 1},
        {"Atlas", -1, [](GameplaySession& s) { s.specialHeavyDelivered = 4; }, 4},
        {"Steady", -1, [](GameplaySession& s) { s.perfectStopCount = 17; }, 17},
        {"Pinpoint", -1, [](GameplaySession& s) { s.goodStopCount = 17; }, 0},
        {"Intervention", -1, [](GameplaySession& s) { s.eventsStoppedBeforeTimer = 3; }, 3},
        {"Spotless", -1, [](GameplaySession& s) { s.bestTimeWithoutMeh = 61; }, 61},
        {"Marathon", -1, [](GameplaySession& s) { s.elevatorMovedMeters = 99.99f; }, 99},
        {"RPM", -1, [](GameplaySession& s) { s.elevatorMovedMeters = 250.5f; }, 250},
        {"Throuple", -1, [](GameplaySession& s) { s.newlywedsAndRepairmanSameTimeAtElevator = 1; },
         1},
        {"Frank & Igor", -1, [](GameplaySession& s) { s.scientistAndHaulerSameTimeAtElevator = 2; },
         2},
        {"Full House", -1,
         [](GameplaySession& s) { s.twoSpecialCharactersElevartorAtSameTimeCounter = 5; }, 5},
        {"Hijack", -1, [](GameplaySession& s) { s.maxTimeWithSpecialCharInElevator = 8; }, 8},
        {"Private Party", -1, [](GameplaySession& s) { s.elevatorFilledWithSpecialChars = 1; }, 1},
        // Names are exact.
        {"workload", -1, [](GameplaySession& s) { s.charactersDelivered = 44; }, 0},
    };
    Start();
    for (const Case& c : cases) {
        // The goal lies far above the largest gain of 310, so no case completes its mission.
        // Starting at 10 shows that the gain is added to the progress and does not overwrite it.
        Mission mission = Made(c.name, "Hard", 100000, 10);
        mission.objFloor = c.objFloor;
        current() = {mission};
        // A new session for each case keeps the counters of one case out of the next.
        GameplaySession session;
        c.play(session);
        missions().EvaluateMissionsOnGameOver(session);
        EXPECT_EQ(current()[0].progress, 10 + c.gained) << c.name << " " << c.objFloor;
    }
    // The evaluation is saved.
    EXPECT_EQ(Saved().currentMissions[0].progress, 10);
}

TEST_F(Mission_CtlTest, AMatchEndPaysCompletedMissionsOnceAndResetsUnfinishedSingleOnes) {
    Start();
    // This mission was completed and paid in an earlier match, so the three heavy deliveries below
    // must change neither its progress nor the coins.
    Mission paidBefore = Made("Atlas", "Hard", 5, 5);
    paidBefore.rewardsGiven = true;
    // Covers the two other outcomes. "Workload" goes from 50 to 62 and passes its goal of 60,
    // while "Pinpoint" reaches 9 of 18 and, being "Single", falls back to 0.
    current() = {Made("Workload", "Easy", 60, 50), Made("Pinpoint", "Medium", 18, 0, "Single"),
                 paidBefore};
    GameplaySession session;
    session.charactersDelivered = 12;
    session.perfectStopCount = 9;
    session.specialHeavyDelivered = 3;
    // Starts with coins already counted, so the expected 80 shows that the 75 are added to the 5.
    session.totalCoinsFromMissions = 5;

    MissionsEvaluation result = missions().EvaluateAndReward(session);
    EXPECT_TRUE(result.evaluated);
    EXPECT_EQ(result.completedBefore, 1);
    EXPECT_EQ(result.completedAfter, 2);
    ASSERT_EQ(result.missions.size(), 3u);
    const auto& workload = result.missions[0];
    // Progress is not cut off at the goal: 62 stays 62 with a goal of 60. An easy mission made by
    // the fixture is worth 75 coins.
    EXPECT_EQ(std::vector<int>({workload.progressBefore, workload.progressEvaluated,
                                workload.progressAfter, workload.coinsPaid}),
              std::vector<int>({50, 62, 62, 75}));
    const auto& pinpoint = result.missions[1];
    // `progressEvaluated` keeps the 9 that the match reached, so the value before the reset is
    // still known after `progressAfter` has gone back to 0.
    EXPECT_EQ(std::vector<int>({pinpoint.progressBefore, pinpoint.progressEvaluated,
                                pinpoint.progressAfter, pinpoint.coinsPaid}),
              std::vector<int>({0, 9, 0, 0}));
    const auto& atlas = result.missions[2];
    EXPECT_EQ(std::vector<int>({atlas.progressBefore, atlas.progressEvaluated, atlas.progressAfter,
                                atlas.coinsPaid}),
              std::vector<int>({5, 5, 5, 0}));
    EXPECT_EQ(result.coinsPaid, 75);
    // The hard currency takes all three missions, and two are complete.
    EXPECT_EQ(result.hardCurrencyGiven, 0);
    EXPECT_EQ(session.totalCoinsFromMissions, 80);
    // Counts the missions this match completed, so "Atlas", complete beforehand, is left out.
    EXPECT_EQ(session.totalMissionsCompleted, 1);

    PlayerData saved = Saved();
    EXPECT_EQ(saved.currentMissions[0].progress, 62);
    EXPECT_TRUE(saved.currentMissions[0].rewardsGiven);
    EXPECT_EQ(saved.currentMissions[1].progress, 0);
    // The coins are in the balance with the mark that says they are paid; the result
    // screen's collect adds only the rest.
    EXPECT_EQ(saved.coins, 75);

    // Paid once: a second match adds nothing to the completed missions.
    GameplaySession next;
    // If completed missions still counted, these thirty deliveries would lift "Workload" from 62
    // to 92.
    next.charactersDelivered = 30;
    MissionsEvaluation again = missions().EvaluateAndReward(next);
    EXPECT_EQ(again.coinsPaid, 0);
    EXPECT_EQ(current()[0].progress, 62);
    EXPECT_EQ(next.totalMissionsCompleted, 0);
    EXPECT_EQ(Saved().coins, 75);
}

TEST_F(Mission_CtlTest, CompletingTheSetPaysItsHardCurrencyOnceEvenAfterAReplacement) {
    Start();
    Mission easy = Made("Workload", "Easy", 60, 60);
    easy.rewardsGiven = true;
    Mission medium = Made("Steady", "Medium", 40, 40);
    medium.rewardsGiven = true;
    // Two missions are done and paid and the third is one delivery short, so a single heavy
    // delivery completes the set.
    current() = {easy, medium, Made("Atlas", "Hard", 5, 4)};
    GameplaySession session;
    session.specialHeavyDelivered = 1;
    MissionsEvaluation done = missions().EvaluateAndReward(session);
    EXPECT_EQ(done.completedAfter, 3);
    EXPECT_EQ(done.hardCurrencyGiven, 5);
    // The 300 coins come from the hard mission alone; the other two carry `rewardsGiven` and pay
    // nothing more.
    EXPECT_EQ(session.totalCoinsFromMissions, 300);
    EXPECT_EQ(Saved().hardCurrency, 5);
    EXPECT_TRUE(Saved().hardCurrencyGivenForMissionPack);

    // With the whole set done nothing is evaluated.
    GameplaySession idle;
    idle.charactersDelivered = 50;
    MissionsEvaluation allDone = missions().EvaluateAndReward(idle);
    EXPECT_FALSE(allDone.evaluated);
    EXPECT_EQ(allDone.completedBefore, 3);
    EXPECT_EQ(idle.totalCoinsFromMissions, 0);

    // A replaced mission completed again pays its coins but no second hard currency.
    missions().ReplaceMission(current()[2]);
    // Overwrites the drawn replacement with a known mission. Ten deliveries bring it from 250 to
    // exactly 260, and reaching the goal is enough to complete it.
    current()[2] = Made("Workload", "Hard", 260, 250);
    GameplaySession third;
    third.charactersDelivered = 10;
    MissionsEvaluation again = missions().EvaluateAndReward(third);
    EXPECT_EQ(again.completedAfter, 3);
    EXPECT_EQ(again.coinsPaid, 300);
    // Replacing one mission leaves the pack's mark set, so completing all three again brings coins
    // but no hard currency.
    EXPECT_EQ(again.hardCurrencyGiven, 0);
    EXPECT_EQ(Saved().hardCurrency, 5);

    // A new set may pay it again.
    missions().ReplaceAllMissions();
    // Every mission is one step short, and the session below supplies one step for each measure,
    // so a single match completes the new set.
    current() = {Made("Workload", "Easy", 60, 59), Made("Steady", "Medium", 40, 39),
                 Made("Atlas", "Hard", 5, 4)};
    GameplaySession last;
    last.charactersDelivered = last.perfectStopCount = last.specialHeavyDelivered = 1;
    EXPECT_EQ(missions().EvaluateAndReward(last).hardCurrencyGiven, 5);
    // The balance held 5 from the first set, and the second set adds another 5.
    EXPECT_EQ(Saved().hardCurrency, 10);
}

TEST_F(Mission_CtlTest, AMatchStartSetsUnfinishedSingleMissionsBackToZero) {
    Start();
    // One mission for each outcome: "Single" at 40 of 90 is reset, "Single" at 300 of 250 is
    // complete and stays, and the "Total" mission keeps its 100 although it is unfinished.
    current() = {Made("Nonstop", "Easy", 90, 40, "Single"),
                 Made("Prodigy", "Medium", 250, 300, "Single"), Made("Workload", "Hard", 260, 100)};
    missions().ResetProgressOnSingleMissions();
    std::vector<int> progress;
    // The loop binds to a data member of the temporary record, which keeps the whole record alive
    // until the loop ends.
    for (const Mission& mission : Saved().currentMissions) {
        progress.push_back(mission.progress);
    }
    EXPECT_EQ(progress, std::vector<int>({0, 300, 100}));
}

}  // namespace
