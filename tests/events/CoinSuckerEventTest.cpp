/*
 * Tests a hotel event that stops chosen floors from paying for delivered guests. The fixture loads
 * a match and stops spawning, a test launches the event and keeps the CoinSucker it finds, and one
 * guest is then delivered per floor to measure the coins earned. The first test looks at the
 * floors while the event runs; the parameterised one ends it by taps or by time and expects the
 * same restored hotel.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/GameplaySession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "events/CoinSucker.h"
#include "events/EventMatchFixture.h"
#include "events/HotelEvent_Ctl.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "records/FloorSO.h"

namespace {

class CoinSuckerEventTest : public EventMatchFixture {
protected:
    void SetUp() override {
        LoadEventMatch();
        StopSpawning();
    }

    // A failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well. Affected and the tests use the pointer set here, so it has to run first.
    void LaunchSucker(const HotelEventSO& kind) {
        Launch(kind);
        sucker = engine.FindObjectOfType<CoinSucker>();
        ASSERT_NE(sucker, nullptr);
    }

    GameplaySession& session() const { return match().currentGameplaySession; }
    bool Affected(const Floor_Ctl& floor) const {
        return std::find(sucker->objectiveFloors.begin(), sucker->objectiveFloors.end(), &floor) !=
               sucker->objectiveFloors.end();
    }
    // A guest who wants to stay on its floor is delivered as soon as it reaches its slot.
    int CoinsOfAHomeDelivery(int floorNumber) {
        int before = session().totalCoins;
        int delivered = session().charactersDelivered;
        SpawnGuest("Gambler", floorNumber, floorNumber);
        EXPECT_TRUE(
            StepUntil([&] { return session().charactersDelivered == delivered + 1; }, 10.0f));
        return session().totalCoins - before;
    }

    CoinSucker* sucker = nullptr;
};

TEST_F(CoinSuckerEventTest, AffectedFloorsPayNothingWhileItRunsAndAFigureStandsAtEach) {
    // Long enough for a delivery on every floor.
    HotelEventSO kind = MakeKind("Events/CoinSucker", 120.0f, 3);
    ASSERT_NO_FATAL_FAILURE(LaunchSucker(kind));
    ASSERT_EQ(sucker->objectiveFloors.size(), static_cast<size_t>(sucker->numberOfAffectedFloors));
    // A floor chosen twice would make the set smaller than the list. The loop below relies on both
    // lists having the same order: figure i stands at the entry of floor i.
    std::set<Floor_Ctl*> distinct(sucker->objectiveFloors.begin(), sucker->objectiveFloors.end());
    EXPECT_EQ(distinct.size(), sucker->objectiveFloors.size());
    for (size_t i = 0; i < sucker->objectiveFloors.size(); ++i) {
        const Floor_Ctl& floor = *sucker->objectiveFloors[i];
        EXPECT_EQ(floor.points, 0);
        const engine::GameObject& figure = *sucker->coinSuckerCharInstances[i];
        EXPECT_TRUE(figure.activeSelf());
        EXPECT_EQ(figure.transform().position(), floor.entryPoint->position());
    }
    for (Floor_Ctl* floor : match().floors) {
        SCOPED_TRACE("floor " + std::to_string(floor->floorNumber));
        if (Affected(*floor)) {
            EXPECT_EQ(CoinsOfAHomeDelivery(floor->floorNumber), 0) << "delivered, unpaid";
        } else {
            EXPECT_EQ(floor->points, floor->floor->floorPoints);
            EXPECT_GT(CoinsOfAHomeDelivery(floor->floorNumber), 0);
        }
    }
}

// Both endings leave the hotel the same; only the stop counts as one.
struct EndingCase {
    const char* name;
    bool stopped;
};

class CoinSuckerEndingTest : public CoinSuckerEventTest,
                             public ::testing::WithParamInterface<EndingCase> {};

TEST_P(CoinSuckerEndingTest, EitherEndingRestoresTheFloorsAndSendsTheFiguresAway) {
    ASSERT_NO_FATAL_FAILURE(LaunchSucker(EventKind("Events/CoinSucker")));
    // Copied before the event ends, so the checks afterwards do not depend on what the ending does
    // to the lists.
    std::vector<Floor_Ctl*> affected = sucker->objectiveFloors;
    std::vector<engine::GameObject*> figures = sucker->coinSuckerCharInstances;
    if (GetParam().stopped) {
        while (events().currentRequieredTaps() > 0) {
            // Each press waits until the button is ready again. The presses go straight to the
            // event controller rather than through pointer input.
            ASSERT_TRUE(StepUntil([&] { return EventButtonReady(); }, 2.0f));
            events().ButtonPressed();
        }
    }
    ASSERT_TRUE(StepUntil([&] { return !events().currentEvent.valid(); }, 13.0f));
    for (Floor_Ctl* floor : match().floors) {
        EXPECT_EQ(floor->points, floor->floor->floorPoints);
    }
    // The figures are switched off, not destroyed, so their pointers can still be followed here.
    for (engine::GameObject* figure : figures) {
        EXPECT_FALSE(figure->activeSelf());
    }
    EXPECT_FALSE(sucker->gameObject().activeSelf());
    EXPECT_EQ(session().eventsStoppedBeforeTimer, GetParam().stopped ? 1 : 0);
    for (Floor_Ctl* floor : affected) {
        EXPECT_GT(CoinsOfAHomeDelivery(floor->floorNumber), 0) << "paying again";
    }
}

// The case name becomes the end of the test's name, so it must be unique and consist of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(HotelEvents, CoinSuckerEndingTest,
                         ::testing::Values(EndingCase{"Stopped", true},
                                           EndingCase{"TimedOut", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
