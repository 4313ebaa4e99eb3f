/*
 * Checks when hotel events start in a match, how the next kind is drawn, and which floor counts as
 * the most crowded. Timing tests stop the guests and step through simulated seconds. Draw tests
 * call the match directly and work on its schedule, a bag of kinds plus the last one used. Random
 * results are checked by drawing repeatedly and collecting what comes up in a set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <variant>
#include <vector>

#include "common/MatchReport.h"
#include "engine/core/Log.h"
#include "engine/core/Subscription.h"
#include "guests/Floor_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "match/MatchFixture.h"
#include "records/HotelEventSO.h"
#include "run/GameManager.h"

namespace {

class HotelEventScheduleTest : public MatchFixture {
protected:
    // Reads the count from the match report by field name. A missing field gives -1, which can't
    // pass for a match without events.
    int ReportedEvents() {
        for (const MatchReportSource::Field& field : MatchReport::Fields(engine)) {
            if (field.name == "totalHotelEvents") {
                return std::get<int>(field.value);
            }
        }
        return -1;
    }
};

// The default rules wait 45 to 60 s of play after the start before the first event.
TEST_F(HotelEventScheduleTest, TheFirstEventStartsWithinTheRulesWait) {
    LoadMatch();
    StopSpawning();
    StepSeconds(44.9f);
    EXPECT_EQ(match().currentGameplaySession.totalHotelEvents, 0);
    // 44.9 + 15.2 = 60.1 s, just past the longest wait, while the check above falls just short of
    // the shortest.
    StepSeconds(15.2f);
    EXPECT_EQ(match().currentGameplaySession.totalHotelEvents, 1);
    const std::vector<const HotelEventSO*>& kinds =
        GameManager::Instance()->avariableWildCardEvents;
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), match().hotelEventSchedule.lastHotelEvent),
              kinds.end());
}

TEST_F(HotelEventScheduleTest, APauseStretchesTheWait) {
    LoadMatch();
    StopSpawning();
    engine.time().SetTimeScale(0.0f);
    // If paused time counted, 30 + 44.9 = 74.9 s would be past the longest wait and an event would
    // have started.
    StepSeconds(30.0f);
    engine.time().SetTimeScale(1.0f);
    StepSeconds(44.9f);
    EXPECT_EQ(match().currentGameplaySession.totalHotelEvents, 0);
}

TEST_F(HotelEventScheduleTest, AMatchThatEndsDuringTheWaitLaunchesNoEvent) {
    LoadMatch();
    StopSpawning();
    StepSeconds(10.0f);
    match().GameOver(nullptr);
    // 70 s in total, beyond the longest wait, so a timer that outlived the match would have fired.
    StepSeconds(60.0f);
    EXPECT_EQ(ReportedEvents(), 0);
    EXPECT_EQ(match().currentGameplaySession.totalHotelEvents, 0);
}

// Each kind comes once per round of the bag, and never twice in a row, across refills too.
TEST_F(HotelEventScheduleTest, KindsComeOncePerRoundAndNeverTwiceInARow) {
    LoadMatch();
    StopSpawning();
    Gameplay_Ctl& m = match();
    const size_t kinds = GameManager::Instance()->avariableWildCardEvents.size();
    ASSERT_GE(kinds, 2u);
    for (int round = 0; round < 20; ++round) {
        std::set<const HotelEventSO*> drawn;
        for (size_t i = 0; i < kinds; ++i) {
            const HotelEventSO* next = m.ChoseNextEvent();
            ASSERT_NE(next, nullptr);
            EXPECT_NE(next, m.hotelEventSchedule.lastHotelEvent);
            // The test records the last kind itself, because it only draws and launches no event.
            // Without this the next draw could not be checked for a repeat.
            m.hotelEventSchedule.lastHotelEvent = next;
            drawn.insert(next);
        }
        EXPECT_EQ(drawn.size(), kinds);
        // The bag is empty after a full round and is filled by the next draw, which is where a
        // repeat across rounds could slip in.
        EXPECT_TRUE(m.hotelEventSchedule.hotelEvents.empty());
    }
}

TEST_F(HotelEventScheduleTest, ABagHoldingOnlyTheLastKindRefillsAndDrawsAnother) {
    LoadMatch();
    StopSpawning();
    Gameplay_Ctl& m = match();
    const HotelEventSO* last = GameManager::Instance()->avariableWildCardEvents.front();
    // Drawing from this bag as it stands could only repeat the last kind.
    m.hotelEventSchedule.hotelEvents.assign(1, last);
    m.hotelEventSchedule.lastHotelEvent = last;
    const HotelEventSO* next = m.ChoseNextEvent();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, last);
}

// The list ends up with two entries of the same kind, so counting entries is not enough: the kinds
// have to be different.
TEST_F(HotelEventScheduleTest, FewerThanTwoKindsMeanNoEventsAndOneLogLine) {
    LoadMatch();
    StopSpawning();
    std::vector<const HotelEventSO*>& kinds = GameManager::Instance()->avariableWildCardEvents;
    kinds.assign(2, kinds.front());
    int lines = 0;
    engine::Subscription watch =
        engine.log().OnMessage().Subscribe([&lines](engine::LogLevel, std::string_view text) {
            lines += text.find("No hotel events") != std::string_view::npos ? 1 : 0;
        });
    match().StartGame();
    EXPECT_EQ(lines, 1);
    // Counted after the restart, so that only what the closing event adds would change the number.
    size_t running = engine.coroutines().RunningCount();
    match().SpawnNextHotelEvent();
    EXPECT_EQ(engine.coroutines().RunningCount(), running)
        << "an event that closes starts no timer for another";
}

// Two slots for a two-slot guest: the floor with the Newlyweds and one more guest ties
// with the floor of three single guests, and only those two are ever drawn.
TEST_F(HotelEventScheduleTest, TheMostCrowdedFloorCountsSlotsAndDrawsAmongEquals) {
    LoadMatch();
    StopSpawning();
    std::set<Floor_Ctl*> drawn;
    // With an even draw among five floors, one given floor is missed 40 times with a chance of 0.8
    // to the power 40, about 1 in 7,500.
    for (int i = 0; i < 40; ++i) {
        drawn.insert(match().GetMostCrowdedFloor());
    }
    EXPECT_EQ(drawn.size(), 5u) << "every floor of an empty hotel";

    // Floor 2 has 2 + 1 = 3 slots taken from two guests, floor 4 has 3 from three, and floor 5 has
    // 1. Counting guests would leave floor 4 alone in front.
    SpawnGuest("Newlyweds", 2, 1);
    SpawnGuest("Gambler", 2, 1);
    for (int i = 0; i < 3; ++i) {
        SpawnGuest("Gambler", 4, 1);
    }
    SpawnGuest("Gambler", 5, 1);
    drawn.clear();
    for (int i = 0; i < 40; ++i) {
        drawn.insert(match().GetMostCrowdedFloor());
    }
    EXPECT_EQ(drawn, (std::set<Floor_Ctl*>{&floor(2), &floor(4)}));
}

}  // namespace
