// Driving, gliding, stop rating and the elevator's statistics, through whole frames of a
// real match.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/GameplaySession.h"
#include "elevator/ElevatorFixture.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "records/GameVars.h"
#include "run/GameManager.h"

namespace {

using engine::Key;

// Adds two measures that the speed tests compare: how far the car really moved in a frame, and how
// far it should move at full ramp. The first is read from the car's transform, the second is
// worked out from the elevator's own speed, so a test can change speed or weight and still know
// what to expect.
class ElevatorMovementTest : public ElevatorFixture {
protected:
    GameplaySession& session() { return match().currentGameplaySession; }

    // Steps one frame and returns how far the car moved in it.
    float StepAndMeasure() {
        // The result is signed: a falling car gives a negative value, which is how the rider test
        // sees the direction turned round.
        float before = CarHeight();
        Step();
        return CarHeight() - before;
    }

    // One frame's travel at full ramp with this weight and direction factor.
    float FullSpeedStep(float weight, float directionFactor = 1.0f) const {
        // Distance is speed times frame time divided by weight, so the caller must pass the whole
        // weight, riders included. A weight of 2.5 gives 0.4 of the step at weight 1.
        return directionFactor * engine.fixedDeltaTime() * elevator().currentSpeed / weight;
    }
};

// A stop rated at a chosen distance from floor 2. The boundary cases must be exact in
// float arithmetic, so the distances are multiples of 2^-16 (which floor heights of this
// size leave exact when subtracted) and the rating fractions are tuned to make the
// thresholds equal them.
enum class Rating { Perfect, Good, Meh };

// One release distance and the rating it must earn. The text in what is added to failure messages
// so that the failing case can be told apart.
struct RatingCase {
    // Distance at release, as a fraction of half the distance between floors.
    float fraction;
    Rating expected;
    const char* what;
};

class StopRatingTest : public ElevatorMovementTest,
                       public ::testing::WithParamInterface<RatingCase> {
protected:
    // Scaling by 65536 and back is exact in binary floats, so rounding to a whole number is the
    // one step that changes the value. For example 0.1 becomes 6553.6, rounds to 6554 and comes
    // back as about 0.100006.
    static float OnGrid(float distance) { return std::round(distance * 65536.0f) / 65536.0f; }

    // A fraction f with half × f equal to `threshold` in float arithmetic.
    static float FractionGiving(float half, float threshold) {
        // The division rounds, so multiplying back can miss the threshold by a last bit. The loops
        // walk f one float at a time, first up until the product is no longer too small, then down
        // until it is no longer too big. If no float gives the exact product, the result falls
        // short and the caller's ASSERT_EQ stops the test.
        float f = threshold / half;
        while (half * f < threshold) {
            f = std::nextafter(f, 1.0f);
        }
        while (half * f > threshold) {
            f = std::nextafter(f, 0.0f);
        }
        return f;
    }
};

// Releases the key at one chosen distance from floor 2 and checks everything a rating touches: the
// multiplier, the session counters, the time without a meh stop and the picture. The guest bound
// for floor 2 is needed, because a stop without a rider for that floor is not rated.
TEST_P(StopRatingTest, DistanceAtReleaseRatesTheStop) {
    const RatingCase& c = GetParam();
    Board("Gambler", 1, 2);
    HoldUntilDoorsShut(Key::UpArrow);

    Elevator_Ctl& cab = elevator();
    const float half = cab.halfDistanceBetweenFloors();
    const float perfectLimit = OnGrid(half * 0.05f);
    const float goodLimit = OnGrid(half * 0.25f);
    // The elevator is given fractions whose products with half are exactly the grid limits.
    // Without this, "exactly the limit" could land a last bit to either side and the boundary
    // cases would test rounding instead of the comparison.
    cab.currentPerfectSnap = FractionGiving(half, perfectLimit);
    cab.currentGoodSnap = FractionGiving(half, goodLimit);
    ASSERT_EQ(half * cab.currentPerfectSnap, perfectLimit);
    ASSERT_EQ(half * cab.currentGoodSnap, goodLimit);

    float distance = OnGrid(half * c.fraction);
    // Comparing floats with == is sound here because the case table uses the same literals. It
    // ties the two boundary cases to the very limits that were set on the elevator.
    if (c.fraction == 0.05f) {
        distance = perfectLimit;
    } else if (c.fraction == 0.25f) {
        distance = goodLimit;
    }
    const float floorY = FloorHeight(2);
    // The release lies on the side of the floor that is nearer to zero, where floats are at least
    // as finely spaced, so the subtraction loses nothing. All distances are at most 0.3 of half a
    // floor, so floor 2 stays the nearest floor on either side.
    const float release = floorY > 0.0f ? floorY - distance : floorY + distance;
    ASSERT_EQ(std::fabs(floorY - release), distance) << "the release height must be exact";

    // A starting value of 7 differs from the 1 that a meh stop must leave, so that case passes
    // only if the rating really writes the multiplier.
    cab.lastSnapMultiplayer = 7.0f;
    LetGoAt(Key::UpArrow, release);

    const GameVars& vars = *GameManager::Instance()->gameVars;
    EXPECT_TRUE(cab.snapSet()) << c.what;
    EXPECT_EQ(cab.destination, &floor(2)) << c.what;
    ASSERT_NE(cab.snapSprite, nullptr);
    // Each case of the switch points this at the sprite list of its rating, and the search after
    // the switch relies on it being set.
    const std::vector<const engine::Sprite*>* shown = nullptr;
    switch (c.expected) {
        case Rating::Perfect:
            EXPECT_EQ(cab.lastSnapMultiplayer, vars.perfectSnapMultiplier) << c.what;
            EXPECT_EQ(session().perfectStopCount, 1) << c.what;
            EXPECT_EQ(session().goodStopCount, 0) << c.what;
            shown = &cab.perfectSprites;
            break;
        case Rating::Good:
            EXPECT_EQ(cab.lastSnapMultiplayer, vars.goodSnapMultiplier) << c.what;
            EXPECT_EQ(session().perfectStopCount, 0) << c.what;
            EXPECT_EQ(session().goodStopCount, 1) << c.what;
            shown = &cab.goodSprites;
            break;
        case Rating::Meh:
            EXPECT_EQ(cab.lastSnapMultiplayer, 1.0f) << c.what;
            EXPECT_EQ(session().perfectStopCount, 0) << c.what;
            EXPECT_EQ(session().goodStopCount, 0) << c.what;
            // LetGoAt ends with the single frame that handles the release, so a counter that
            // starts again there holds exactly one frame's time.
            EXPECT_FLOAT_EQ(cab.currentTimeWithoutMeh(), engine.fixedDeltaTime())
                << c.what << ": the run without a meh stop starts again";
            shown = &cab.mehSprites;
            break;
    }
    // Any picture from the list will do, so the test does not depend on which one was picked.
    EXPECT_NE(std::find(shown->begin(), shown->end(), cab.snapSprite->sprite()), shown->end())
        << c.what << ": the picture of the rating is shown";
    EXPECT_EQ(cab.snapSprite->gameObject().parent(), nullptr)
        << "the picture stays in the world while the car moves on";
    EXPECT_FLOAT_EQ(cab.snapSprite->color().a, 1.0f);
}

// The limits belong to the worse rating: a distance equal to the perfect limit is good, and one
// equal to the good limit is meh. Changing a strict comparison to an inclusive one would break the
// second and fourth cases.
INSTANTIATE_TEST_SUITE_P(
    BoundaryDistances, StopRatingTest,
    ::testing::Values(RatingCase{0.04f, Rating::Perfect, "0.04 of half a floor"},
                      RatingCase{0.05f, Rating::Good, "exactly the perfect limit"},
                      RatingCase{0.2f, Rating::Good, "0.2 of half a floor"},
                      RatingCase{0.25f, Rating::Meh, "exactly the good limit"},
                      RatingCase{0.3f, Rating::Meh, "0.3 of half a floor"}));

// The first release is 0.5 of half a floor away, past the good limit, and counts as meh. The
// second, at 0.01, would be perfect by distance alone, but the trip already has its rating, so
// neither the multiplier nor the counter may change until arrival clears it.
TEST_F(ElevatorMovementTest, AStopIsRatedOnceEvenWhenTheGlideIsInterrupted) {
    Board("Gambler", 1, 2);
    HoldUntilDoorsShut(Key::UpArrow);
    const float half = elevator().halfDistanceBetweenFloors();
    LetGoAt(Key::UpArrow, FloorHeight(2) - half * 0.5f);
    ASSERT_EQ(elevator().lastSnapMultiplayer, 1.0f) << "a meh stop";
    Hold(Key::UpArrow);
    Step(2);
    LetGoAt(Key::UpArrow, FloorHeight(2) - half * 0.01f);
    EXPECT_EQ(elevator().lastSnapMultiplayer, 1.0f) << "the rating stands from the first release";
    EXPECT_EQ(session().perfectStopCount, 0);
    ASSERT_TRUE(StepUntil([&] { return elevator().currentDoorState == DoorState::Open; }, 30.0f));
    EXPECT_FALSE(elevator().snapSet()) << "arrival clears the rating for the next stop";
}

// Both cases run in one match, and the second starts where the first stopped. The next floor must
// differ from 5 for the rider case to hold: from floor 2 the car stops at floor 3, which the rider
// does not want.
TEST_F(ElevatorMovementTest, NoRatingWithoutARiderForTheFloor) {
    struct Case {
        bool withRider;
        const char* what;
    };
    for (const Case& c : {Case{false, "an empty cabin"}, Case{true, "a rider for floor 5"}}) {
        SCOPED_TRACE(c.what);
        int here = elevator().currentFloor->floorNumber;
        if (c.withRider) {
            Board("Gambler", here, 5);
        }
        HoldUntilDoorsShut(Key::UpArrow);
        // The preset 2 must survive the release, which shows that an unrated stop leaves the
        // multiplier alone instead of writing 1.
        elevator().lastSnapMultiplayer = 2.0f;
        // Half of half the floor distance is a quarter of the way below the next floor, so that
        // floor is the nearest and the glide must go up to it.
        LetGoAt(Key::UpArrow,
                FloorHeight(here + 1) - elevator().halfDistanceBetweenFloors() * 0.5f);
        EXPECT_FALSE(elevator().snapSet());
        EXPECT_TRUE(elevator().IsGliding());
        EXPECT_EQ(elevator().lastSnapMultiplayer, 2.0f);
        EXPECT_EQ(session().perfectStopCount + session().goodStopCount, 0);
        elevator().currentAutoAdjustSpeed = 600.0f;
        ASSERT_TRUE(
            StepUntil([&] { return elevator().currentDoorState == DoorState::Open; }, 10.0f));
        EXPECT_EQ(elevator().currentFloor, &floor(here + 1));
    }
}

// A tie must be exact to test the tie rule, because one rounded bit would make one floor nearer.
// The loop therefore takes the first neighbouring pair whose midpoint has equal float distances to
// both floors, and the test stops if there is none.
TEST_F(ElevatorMovementTest, ReleasingExactlyBetweenTwoFloorsGlidesToTheLowerOne) {
    int lower = 0;
    float middle = 0.0f;
    for (int n = 1; n < 5 && lower == 0; ++n) {
        float a = FloorHeight(n);
        float b = FloorHeight(n + 1);
        float m = a + (b - a) * 0.5f;
        if (std::fabs(m - a) == std::fabs(b - m)) {
            lower = n;
            middle = m;
        }
    }
    ASSERT_NE(lower, 0) << "no pair of floors has a midpoint exactly between them";

    HoldUntilDoorsShut(Key::UpArrow);
    elevator().currentAutoAdjustSpeed = 600.0f;
    LetGoAt(Key::UpArrow, middle);
    EXPECT_EQ(elevator().destination, &floor(lower));
    // Waiting for Opening rather than Open looks at the car as soon as it has arrived. The height
    // is compared exactly, so the glide must end by setting the floor's height and not just by
    // coming close.
    ASSERT_TRUE(
        StepUntil([&] { return elevator().currentDoorState == DoorState::Opening; }, 10.0f));
    EXPECT_EQ(elevator().currentFloor, &floor(lower));
    EXPECT_EQ(CarHeight(), FloorHeight(lower)) << "arrival puts the car exactly at the floor";
}

// With an acceleration time of 0.1 the ramp is full after 0.05 seconds, and the sixths in the
// table correspond to frames of 1/120 second. Frame 1 moves at (1/120) / 0.05 = 1/6 of full speed,
// frame 3 at 5/6, and frame 4 would be 7/6 but is capped at 1.
TEST_F(ElevatorMovementTest, RampReachesFullSpeedAfterHalfTheAccelerationTime) {
    elevator().currentAccelerationTime = 0.1f;
    HoldUntilDoorsShut(Key::UpArrow);
    const float full = FullSpeedStep(1.0f);
    // The ramp clock is read twice a frame while driving (movement, then the distance
    // statistic), so the k-th frame moves with the ramp at (2k - 1) frames' time.
    const float expected[] = {1.0f / 6.0f, 3.0f / 6.0f, 5.0f / 6.0f, 1.0f, 1.0f};
    for (size_t k = 0; k < std::size(expected); ++k) {
        EXPECT_NEAR(StepAndMeasure() / full, expected[k], 1e-4f) << "driving frame " << k + 1;
    }
    // Five frames with two readings each make ten frame times, so the clock keeps counting after
    // the ramp is full.
    EXPECT_NEAR(elevator().accelerationStart(), 10.0f * engine.fixedDeltaTime(), 1e-5f);
}

TEST_F(ElevatorMovementTest, RampClockRunsOnThroughAGlideAndRestartsOnArrival) {
    elevator().currentAccelerationTime = 0.5f;
    HoldUntilDoorsShut(Key::UpArrow);
    Step(3);
    float clock = elevator().accelerationStart();
    EXPECT_GT(clock, 0.0f);
    // 0.3 above floor 1 leaves a distance still to glide after the release frame, so there is a
    // glide for the next key press to cancel.
    LetGoAt(Key::UpArrow, FloorHeight(1) + 0.3f);
    ASSERT_TRUE(elevator().IsGliding());
    Hold(Key::UpArrow);
    Step(2);
    EXPECT_FALSE(elevator().IsGliding()) << "pressing during a glide cancels it";
    EXPECT_GT(elevator().accelerationStart(), clock) << "the ramp goes on from where it stood";
    // At 0.0005 below floor 2 the car arrives within the release frame itself, so the floor and
    // the cleared clock can be checked without waiting.
    LetGoAt(Key::UpArrow, FloorHeight(2) - 0.0005f);
    EXPECT_EQ(elevator().currentFloor, &floor(2));
    EXPECT_EQ(elevator().accelerationStart(), 0.0f);
}

struct ModifierCase {
    const char* kind;
    float addedWeight;
    float directionFactor;
    const char* what;
};

class RiderModifierTest : public ElevatorMovementTest,
                          public ::testing::WithParamInterface<ModifierCase> {};

// Riders' effects are taken when the doors shut, so the guest must be aboard before the key is
// held. The acceleration time of 0.001 makes the ramp shorter than one frame, and the first
// driving frame already runs at full speed.
TEST_P(RiderModifierTest, RidersSetWeightAndDirectionForTheTrip) {
    const ModifierCase& c = GetParam();
    Board(c.kind, 1, 3);
    elevator().currentAccelerationTime = 0.001f;
    HoldUntilDoorsShut(Key::UpArrow);
    EXPECT_FLOAT_EQ(elevator().addedWeight, c.addedWeight) << c.what;
    EXPECT_FLOAT_EQ(elevator().elevatorDirModifier, c.directionFactor) << c.what;
    float moved = StepAndMeasure();
    // The added weight comes on top of the elevator's own. An own weight of 1 with the Hauler's
    // 1.5 makes 2.5, so the car covers 0.4 of an unladen step.
    EXPECT_NEAR(moved, FullSpeedStep(elevator().currentWeight + c.addedWeight, c.directionFactor),
                1e-5f)
        << c.what;
}

// The Newlyweds' 0.2 is 0.1 for each of their two slots. The Scientist case drives down from floor
// 1, which works because the shaft goes on for half a floor below it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RiderModifierTest,
    ::testing::Values(ModifierCase{"Gambler", 0.0f, 1.0f, "an ordinary guest changes nothing"},
                      ModifierCase{"Hauler", 1.5f, 1.0f, "a heavy guest slows the car"},
                      ModifierCase{"Newlyweds", 0.2f, 1.0f, "a two-slot guest counts twice"},
                      ModifierCase{"Scientist", 0.0f, -1.0f, "the up control drives down"}));

TEST_F(ElevatorMovementTest, ModifiersChangeOnlyWhenTheDoorsShut) {
    Character_Ctl& scientist = Board("Scientist", 1, 2);
    HoldUntilDoorsShut(Key::UpArrow);
    EXPECT_EQ(elevator().elevatorDirModifier, -1.0f);
    // The up key drives this car down, but RideTo still gets there, because LetGoAt places the car
    // just short of the floor before the release is handled.
    RideTo(2);
    ASSERT_TRUE(StepUntil([&] { return scientist.currentFloor == &floor(2); }, 10.0f));
    EXPECT_EQ(elevator().elevatorDirModifier, -1.0f) << "fixed until the doors next shut";
    HoldUntilDoorsShut(Key::UpArrow);
    EXPECT_EQ(elevator().elevatorDirModifier, 1.0f);
    EXPECT_GT(StepAndMeasure(), 0.0f);
}

struct ClampCase {
    float weight;
    float statisticDivisor;
};

TEST_F(ElevatorMovementTest, DistanceStatisticDividesByTheClampedWeight) {
    elevator().currentAccelerationTime = 0.001f;
    HoldUntilDoorsShut(Key::UpArrow);
    Step();
    for (const ClampCase& c :
         {ClampCase{1.0f, 1.0f}, ClampCase{5.0f, 3.5f}, ClampCase{0.1f, 0.2f}}) {
        SCOPED_TRACE(c.weight);
        elevator().currentWeight = c.weight;
        float metersBefore = session().elevatorMovedMeters;
        float moved = StepAndMeasure();
        float counted = session().elevatorMovedMeters - metersBefore;
        EXPECT_NEAR(moved, FullSpeedStep(c.weight), 1e-5f) << "movement is not clamped";
        EXPECT_NEAR(counted, FullSpeedStep(c.statisticDivisor) * 2.0f, 1e-5f);
    }
}

TEST_F(ElevatorMovementTest, StopTimeIsCountedPerFloorUntilTheDoorsAreShut) {
    const float dt = engine.fixedDeltaTime();
    // The session's fields count floors from 0 and the game from 1, so this one belongs to floor
    // 1, and the ride to floor 2 adds to elevatorStopedAtFloor1.
    float atFirst = session().elevatorStopedAtFloor0;
    Step(60);
    EXPECT_NEAR(session().elevatorStopedAtFloor0 - atFirst, 60 * dt, 1e-4f);

    Hold(Key::UpArrow);
    ASSERT_TRUE(StepUntil([&] { return elevator().currentDoorState == DoorState::Closing; }, 1));
    float closingStarted = session().elevatorStopedAtFloor0;
    ASSERT_TRUE(StepUntil([&] { return elevator().currentDoorState == DoorState::Closed; }, 5));
    EXPECT_GT(session().elevatorStopedAtFloor0, closingStarted) << "closing doors still stand";
    float leftFirst = session().elevatorStopedAtFloor0;

    LetGo(Key::UpArrow);
    RideTo(2);
    Step(30);
    // The comparison is exact: once the doors are shut, not even one frame may still be added to
    // the floor that was left.
    EXPECT_EQ(session().elevatorStopedAtFloor0, leftFirst);
    EXPECT_GT(session().elevatorStopedAtFloor1, 29 * dt);
    EXPECT_EQ(session().elevatorStopedAtFloor2 + session().elevatorStopedAtFloor3 +
                  session().elevatorStopedAtFloor4,
              0.0f);
}

TEST_F(ElevatorMovementTest, TimeAtTimeScaleZeroCountsForNothing) {
    struct Case {
        bool driving;
        const char* what;
    };
    for (const Case& c : {Case{false, "standing at a floor"}, Case{true, "driving"}}) {
        SCOPED_TRACE(c.what);
        if (c.driving) {
            HoldUntilDoorsShut(Key::UpArrow);
            Step(5);
        } else {
            Step(5);
        }
        engine.time().SetTimeScale(0.0f);
        // session() returns a reference to the live object, so a copy is needed to have the old
        // values to compare with.
        GameplaySession before = session();
        float height = CarHeight();
        float clock = elevator().accelerationStart();
        float withoutMeh = elevator().currentTimeWithoutMeh();
        DoorState doors = elevator().currentDoorState;
        Step(120);
        EXPECT_EQ(session().elevatorStopedAtFloor0, before.elevatorStopedAtFloor0);
        EXPECT_EQ(session().elevatorMovedMeters, before.elevatorMovedMeters);
        EXPECT_EQ(CarHeight(), height);
        EXPECT_EQ(elevator().accelerationStart(), clock);
        EXPECT_EQ(elevator().currentTimeWithoutMeh(), withoutMeh);
        EXPECT_EQ(elevator().currentDoorState, doors);
        // The scale must go back to 1 before the next case, because at 0 the doors would not move
        // and HoldUntilDoorsShut would time out.
        engine.time().SetTimeScale(1.0f);
    }
}

// At a speed of 60 and weight 1, a frame of 1/120 second covers 0.5 units, so the keys ask for
// about 5 units down and then 15 up. The car must stop half a floor beyond the first and last
// floors.
TEST_F(ElevatorMovementTest, CarNeverLeavesTheShaft) {
    elevator().currentAccelerationTime = 0.001f;
    elevator().currentSpeed = 60.0f;
    HoldUntilDoorsShut(Key::DownArrow);
    Step(10);
    EXPECT_FLOAT_EQ(CarHeight(), FloorHeight(1) - elevator().halfDistanceBetweenFloors());
    LetGo(Key::DownArrow);
    Hold(Key::UpArrow);
    Step(30);
    EXPECT_FLOAT_EQ(CarHeight(), FloorHeight(5) + elevator().halfDistanceBetweenFloors());
}

TEST_F(ElevatorMovementTest, EventsFollowTheDriving) {
    // The counters are declared before the subscriptions whose handlers refer to them, so they are
    // destroyed after them.
    int directionChanges = 0;
    int stops = 0;
    int doorOpens = 0;
    engine::Subscription a = elevator().OnDirectionChange().Subscribe([&] { ++directionChanges; });
    engine::Subscription b = elevator().OnElevatorStop().Subscribe([&] { ++stops; });
    engine::Subscription c = elevator().OnDoorOpen().Subscribe([&] { ++doorOpens; });
    HoldUntilDoorsShut(Key::UpArrow);
    Step(3);
    EXPECT_EQ(directionChanges, 1) << "pressing";
    // Both key changes are queued before the same step, so the elevator sees one switch from up to
    // down and reports one change, not a stop and a new start.
    LetGo(Key::UpArrow);
    Hold(Key::DownArrow);
    Step(3);
    EXPECT_EQ(directionChanges, 2) << "switching";
    LetGo(Key::DownArrow);
    ASSERT_TRUE(StepUntil([&] { return elevator().currentDoorState == DoorState::Open; }, 30));
    EXPECT_EQ(directionChanges, 3) << "the first frame after letting go";
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(doorOpens, 1);
}

}  // namespace
