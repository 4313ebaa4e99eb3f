// The autoplay player's free hand: the boosters it taps when queues fill up, and the hotel
// event button it hits, all through the HUD and the pointer as a person would.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "autoplay/AutoPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "events/EventMatchFixture.h"
#include "events/HotelEvent_Ctl.h"
#include "events/Outage.h"
#include "guests/Floor_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "progress/PlayerDataManager.h"
#include "records/GameManagerRecords.h"
#include "records/HotelEventSO.h"
#include "records/TuningRecords.h"

namespace {

class AutoPlayerHandsTest : public EventMatchFixture {
protected:
    // A normal match with these booster stocks saved and only the test's guests.
    void LoadWithBoosters(int stopSpawn, int cleanFloor) {
        GiveBoosters(stopSpawn, cleanFloor);
        LoadEventMatch();
        StopSpawning();
    }

    // Puts this many guests in the floor's queue, all bound for floor 1.
    void Crowd(int floorNumber, int guests) {
        for (int i = 0; i < guests; ++i) {
            SpawnGuest("Gambler", floorNumber, 1);
        }
    }

    const GameplaySession& session() const { return match().currentGameplaySession; }
};

struct BoosterCase {
    const char* what;
    // Guests put in the queues of floors, by floor number.
    std::vector<std::pair<int, int>> crowds;
    int stopSpawnStock;
    int cleanFloorStock;
    int expectedCleanFloors;
    int expectedStopSpawns;
};

class AutoPlayerBoosterTest : public AutoPlayerHandsTest,
                              public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(AutoPlayerBoosterTest, UsesTheBoosterAGoodPlayerWould) {
    const BoosterCase& c = GetParam();
    LoadWithBoosters(c.stopSpawnStock, c.cleanFloorStock);
    for (auto [floorNumber, guests] : c.crowds) {
        Crowd(floorNumber, guests);
    }
    AutoPlayer player(engine);
    StepSeconds(1.0f);
    EXPECT_EQ(session().totalPowerupCleanFloor, c.expectedCleanFloors);
    EXPECT_EQ(session().totalPowerupStopSpawn, c.expectedStopSpawns);
    EXPECT_EQ(player.boosterTaps(), c.expectedCleanFloors + c.expectedStopSpawns);
    PlayerData saved = PlayerDataManager::GetPlayerData();
    EXPECT_EQ(saved.booster2Amount, c.cleanFloorStock - c.expectedCleanFloors);
    EXPECT_EQ(saved.booster1Amount, c.stopSpawnStock - c.expectedStopSpawns);
    if (c.expectedCleanFloors > 0) {
        EXPECT_EQ(floor(c.crowds.front().first).GetNumberOfCharactersOnFloor(), 0)
            << "the floor about to overflow is the one cleared";
    }
}

// Queues hold 7 places; the warning shows from 5.
INSTANTIATE_TEST_SUITE_P(
    Queues, AutoPlayerBoosterTest,
    ::testing::Values(BoosterCase{"QueueAboutToOverflowIsCleared", {{3, 6}}, 3, 3, 1, 0},
                      BoosterCase{"TwoWarningsStopTheSpawning", {{2, 5}, {4, 5}}, 3, 3, 0, 1},
                      BoosterCase{"OneWarningIsNotWorthABooster", {{2, 5}}, 3, 3, 0, 0},
                      BoosterCase{"WithoutCleanFloorItStopsTheSpawning", {{3, 6}}, 3, 0, 0, 1},
                      BoosterCase{"NoStockNoTap", {{3, 6}, {5, 5}}, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<BoosterCase>& info) { return std::string(info.param.what); });

class AutoPlayerEventTest : public AutoPlayerHandsTest,
                            public ::testing::WithParamInterface<AutoPlayer::Hands> {};

TEST_P(AutoPlayerEventTest, TapsTheEventButtonUntilTheEventIsStopped) {
    LoadWithBoosters(0, 0);
    HotelEvent_Ctl& events = *match().hotelEvent_Ctl;
    const std::vector<const HotelEventSO*>& kinds = records().GameManager().avariableWildCardEvents;
    ASSERT_FALSE(kinds.empty());
    AutoPlayer player(engine, GetParam());
    events.LaunchHotelEvent(*kinds.front());
    const int required = events.currentRequieredTaps();
    ASSERT_GT(required, 0);
    ASSERT_TRUE(StepUntil([&] { return !events.currentEvent.valid(); }, 30.0f));
    EXPECT_EQ(session().eventsStoppedBeforeTimer, 1);
    EXPECT_EQ(player.eventButtonTaps(), required) << "the car stood still: every hit a tap";
    EXPECT_EQ(player.boosterTaps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Hands, AutoPlayerEventTest,
                         ::testing::Values(AutoPlayer::Hands::Pointer, AutoPlayer::Hands::Keys),
                         [](const ::testing::TestParamInfo<AutoPlayer::Hands>& info) {
                             return std::string(info.param == AutoPlayer::Hands::Pointer ? "Pointer"
                                                                                         : "Keys");
                         });

AutoplayProfile Human(const engine::Engine& engine) {
    return AutoplayProfile(AutoplayProfile::Kind::Human, 5, engine.fixedDeltaTime());
}

// A person finds the event button most of a second after it shows, taps it at a person's
// pace, and still stops the event in time.
TEST_F(AutoPlayerHandsTest, AHumanFindsTheEventButtonLaterAndStillStopsIt) {
    LoadWithBoosters(0, 0);
    HotelEvent_Ctl& events = *match().hotelEvent_Ctl;
    const std::vector<const HotelEventSO*>& kinds = records().GameManager().avariableWildCardEvents;
    ASSERT_FALSE(kinds.empty());
    AutoPlayer player(engine, AutoPlayer::Hands::Pointer, Human(engine));
    events.LaunchHotelEvent(*kinds.front());
    int frames = 0;
    while (player.eventButtonTaps() == 0 && frames < 600) {
        Step();
        ++frames;
    }
    EXPECT_GE(frames, 27) << "a reaction, then finding the button";
    ASSERT_TRUE(StepUntil([&] { return !events.currentEvent.valid(); }, 30.0f));
    EXPECT_EQ(session().eventsStoppedBeforeTimer, 1);
}

// Three crowded floors: the near-perfect player stops the spawning at once; a person takes
// the crowd in first, and taps (with the keys driving, the pointer is free) a while later.
TEST_F(AutoPlayerHandsTest, AHumanReachesForTheBoosterLater) {
    LoadWithBoosters(3, 0);
    for (int floorNumber : {2, 3, 5}) {
        Crowd(floorNumber, 5);
    }
    AutoPlayer player(engine, AutoPlayer::Hands::Keys, Human(engine));
    StepSeconds(0.4f);
    EXPECT_EQ(session().totalPowerupStopSpawn, 0);
    ASSERT_TRUE(StepUntil([&] { return session().totalPowerupStopSpawn == 1; }, 8.0f));
    EXPECT_EQ(player.boosterTaps(), 1);
}

TEST_F(AutoPlayerHandsTest, AQueueGrowingInTheDarkIsSeenWhenTheLightsComeBack) {
    LoadWithBoosters(0, 3);
    AutoPlayer player(engine);
    Launch(EventKind("Events/PowerOutage"));
    Step();
    const Outage* outage = engine.FindObjectOfType<Outage>();
    ASSERT_NE(outage, nullptr);
    // A dark floor away from the elevator, which stands open at the bottom floor.
    int dark = -1;
    for (size_t i = 1; i < outage->darkRoomAnimators.size() && dark < 0; ++i) {
        if (outage->darkRoomAnimators[i]->gameObject().activeSelf()) {
            dark = static_cast<int>(i);
        }
    }
    ASSERT_GE(dark, 0);
    const int darkFloorNumber = match().floors[static_cast<size_t>(dark)]->floorNumber;
    Crowd(darkFloorNumber, 6);
    StepSeconds(1.0f);
    ASSERT_TRUE(events().currentEvent.valid()) << "the lights are still out";
    EXPECT_EQ(session().totalPowerupCleanFloor, 0);

    ASSERT_TRUE(StepUntil([&] { return !events().currentEvent.valid(); }, 30.0f));
    ASSERT_TRUE(StepUntil([&] { return session().totalPowerupCleanFloor == 1; }, 1.0f));
    EXPECT_EQ(floor(darkFloorNumber).GetNumberOfCharactersOnFloor(), 0);
}

}  // namespace
