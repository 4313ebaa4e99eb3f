// Delivery combos and the special riders' bookkeeping, through whole frames of a real match:
// who boards together decides the bonus flags, the pay, the combo notifications and the
// special counters of the match statistics.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/GameplaySession.h"
#include "elevator/ElevatorFixture.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "events/EventMatchFixture.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "guests/special/CharacterGeneralAnimation.h"
#include "guests/special/RepairmanGeneralAnimation.h"
#include "match/Gameplay_Ctl.h"

namespace {

// One guest boarding at floor 1: its kind and where it wants to go (none: nowhere).
struct Rider {
    const char* charClass;
    std::optional<int> destination;
};

// Adds a running count of combo notifications to the elevator fixture, so a test can compare how
// often the cabin announced a combo with what the session's counters and the riders' flags say.
class ElevatorCombosTest : public ElevatorFixture {
protected:
    void SetUp() override {
        ElevatorFixture::SetUp();
        // Subscribed after the base SetUp, so combos counts what the test's own boardings cause.
        // The handle is kept in a member because the subscription is needed for the whole test,
        // not just for SetUp.
        combos_ = elevator().OnComboDone().Subscribe([this] { ++combos; });
    }

    GameplaySession& session() { return match().currentGameplaySession; }

    // Boards the riders at floor 1 one after the other, each standing in the cabin before
    // the next is spawned, so the cabin fills in this order.
    std::vector<Character_Ctl*> BoardAll(const std::vector<Rider>& riders) {
        std::vector<Character_Ctl*> boarded;
        for (const Rider& rider : riders) {
            // Keeps the address of the guest that Board returns. Tests read flags and scores
            // through these pointers later, even for riders that have already got out.
            boarded.push_back(&Board(rider.charClass, 1, rider.destination));
        }
        return boarded;
    }

    // Notifications, not full cabins: one cabin that earns both bonuses raises this by 2.
    int combos = 0;

private:
    engine::Subscription combos_;
};

// One cabin load and the two bonuses it should earn. The expected flags hold for the cabin as a
// whole, so every rider in it is checked against the same pair.
struct ComboCase {
    const char* what;
    std::vector<Rider> riders;
    bool family;
    bool sameDestination;
};

class ComboTableTest : public ElevatorCombosTest,
                       public ::testing::WithParamInterface<ComboCase> {};

// Checks right after the last boarding, without a ride: the combo is settled when the cabin fills,
// not when the riders are delivered.
TEST_P(ComboTableTest, FlagsCountersAndNotificationsFollowTheCabin) {
    const ComboCase& c = GetParam();
    std::vector<Character_Ctl*> riders = BoardAll(c.riders);
    for (Character_Ctl* rider : riders) {
        // The riders who boarded before the cabin was full must carry the flag too, not just the
        // one who completed the combo.
        EXPECT_EQ(rider->familyBonus, c.family) << rider->charClass;
        EXPECT_EQ(rider->groupBonus, c.sameDestination) << rider->charClass;
    }
    // The counters go up once per cabin, not once per rider: three Gamblers bound for floor 4 give
    // 1 and 1, not 3 and 3.
    EXPECT_EQ(session().sameFamilyDelivered, c.family ? 1 : 0);
    EXPECT_EQ(session().sameFloorDelivered, c.sameDestination ? 1 : 0);
    // Each bonus is announced separately, so OneFamilyOneFloor expects 1 + 1 = 2 notifications,
    // OneFamilyThreeFloors 1 and Neither 0.
    EXPECT_EQ(combos, (c.family ? 1 : 0) + (c.sameDestination ? 1 : 0));
}

// A combo needs all three slots taken: two Gamblers leave one free and earn nothing, while the
// two-slot Newlyweds plus one Gambler fill the cabin. Slot 0 sets the floor the others are
// compared with. A rider without a destination passes in slot 1, but in slot 0 it fails against
// riders bound for floor 4, and three riders without one agree with each other. The last argument
// turns each case's text into its test name, so it must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cabins, ComboTableTest,
    ::testing::Values(
        ComboCase{
            "OneFamilyOneFloor", {{"Gambler", 4}, {"Gambler", 4}, {"Gambler", 4}}, true, true},
        ComboCase{
            "OneFamilyThreeFloors", {{"Gambler", 2}, {"Gambler", 3}, {"Gambler", 4}}, true, false},
        ComboCase{
            "ThreeFamiliesOneFloor", {{"Gambler", 4}, {"Ninja", 4}, {"Zombie", 4}}, false, true},
        ComboCase{"Neither", {{"Gambler", 2}, {"Ninja", 4}, {"Gambler", 4}}, false, false},
        ComboCase{"TwoOfThreeSlotsNeverCombo", {{"Gambler", 4}, {"Gambler", 4}}, false, false},
        ComboCase{"TwoSlotGuestFillsTheCabin", {{"Newlyweds", 4}, {"Gambler", 4}}, false, true},
        ComboCase{"TwoSlotGuestAloneIsNotFull", {{"Newlyweds", 4}}, false, false},
        ComboCase{"NoDestinationInALaterSlotMatchesAny",
                  {{"Gambler", 4}, {"Gambler", std::nullopt}, {"Gambler", 4}},
                  true,
                  true},
        ComboCase{"NoDestinationInSlotZeroBreaksIt",
                  {{"Gambler", std::nullopt}, {"Gambler", 4}, {"Gambler", 4}},
                  true,
                  false},
        ComboCase{"NobodyHasADestination",
                  {{"Gambler", std::nullopt}, {"Ninja", std::nullopt}, {"Zombie", std::nullopt}},
                  false,
                  true}),
    [](const ::testing::TestParamInfo<ComboCase>& info) { return std::string(info.param.what); });

// The score is a plain function pointer, so the lambdas in the table can't capture anything;
// whatever they need must come from the rider passed in.
struct PayCase {
    const char* what;
    std::vector<Rider> riders;
    // The score each rider is paid with, from its own stats.
    int (*score)(const Character_Ctl&);
};

class ComboPayTest : public ElevatorCombosTest, public ::testing::WithParamInterface<PayCase> {};

// Recomputes the pay from the riders' own stats instead of fixed amounts, so the test keeps its
// meaning when the score records or the floor's points are changed.
TEST_P(ComboPayTest, DeliveredRidersArePaidWithTheirComboScore) {
    const PayCase& c = GetParam();
    std::vector<Character_Ctl*> riders = BoardAll(c.riders);
    RideTo(4);
    // Read after the ride, because it belongs to the stop that was just made. A value taken before
    // RideTo would come from before this stop.
    const float multiplier = elevator().lastSnapMultiplayer;
    int expected = 0;
    for (const Character_Ctl* rider : riders) {
        int floorScore = c.score(*rider) * floor(4).points;
        // Rounds down for each rider and then adds up. With a multiplier of 1.5 and three riders
        // worth 5, each gets floor(7.5) = 7, so 21 in all; rounding the sum of 22.5 once would
        // give 22.
        expected += static_cast<int>(std::floor(multiplier * static_cast<float>(floorScore)));
    }
    // Riders leave one at a time, so the coins are compared once the last of them has been
    // counted.
    ASSERT_TRUE(StepUntil(
        [&] { return session().charactersDelivered == static_cast<int>(riders.size()); }, 30.0f));
    // Compares the session's whole total, so the check also relies on nothing but these deliveries
    // having paid coins.
    EXPECT_EQ(session().totalCoins, expected);
    EXPECT_EQ(session().charactersDeliveredFloor4, static_cast<int>(riders.size()));
}

// The bonus scores take the place of baseScore and aren't added to it: a full cabin bound for one
// floor pays matchedScore, with familyScore on top when the riders are also one family. Two riders
// leave a slot free and are paid baseScore, though they share both family and floor.
INSTANTIATE_TEST_SUITE_P(
    Cabins, ComboPayTest,
    ::testing::Values(PayCase{"BothBonuses",
                              {{"Gambler", 4}, {"Gambler", 4}, {"Gambler", 4}},
                              [](const Character_Ctl& g) {
                                  return g.matchedScore + g.familyScore;
                              }},
                      PayCase{"SameDestinationOnly",
                              {{"Gambler", 4}, {"Ninja", 4}, {"Zombie", 4}},
                              [](const Character_Ctl& g) { return g.matchedScore; }},
                      PayCase{"NotFull",
                              {{"Gambler", 4}, {"Gambler", 4}},
                              [](const Character_Ctl& g) { return g.baseScore; }}),
    [](const ::testing::TestParamInfo<PayCase>& info) { return std::string(info.param.what); });

// The first load is bound for floors 2, 4 and 4: one family but not one floor, so one combo. When
// the floor 2 rider has left and another Gambler for floor 4 takes the free slot, the new cabin
// earns both bonuses: family 1 + 1 = 2, floor 0 + 1 = 1, notifications 1 + 2 = 3.
TEST_F(ElevatorCombosTest, CabinRefilledToFullCombosAgainAndEarlierFlagsStay) {
    std::vector<Character_Ctl*> first = BoardAll({{"Gambler", 2}, {"Gambler", 4}, {"Gambler", 4}});
    ASSERT_EQ(session().sameFamilyDelivered, 1);
    ASSERT_EQ(combos, 1);
    RideTo(2);
    Character_Ctl& late = Board("Gambler", 2, 4);
    EXPECT_EQ(session().sameFamilyDelivered, 2);
    EXPECT_EQ(session().sameFloorDelivered, 1) << "all three riders now go to floor 4";
    EXPECT_EQ(combos, 3);
    EXPECT_TRUE(late.familyBonus);
    EXPECT_TRUE(late.groupBonus);
    EXPECT_TRUE(first[0]->familyBonus) << "the rider that left keeps its flag";
    // The second combo marks the riders aboard at that moment. This one had already left, so it
    // doesn't gain the floor bonus afterwards.
    EXPECT_FALSE(first[0]->groupBonus);
}

// The three numbers are match statistics that add up over the boardings, while the two flags
// describe who stands in the cabin now.
struct SpecialsCase {
    const char* what;
    std::vector<const char*> boarding;
    int scientistAndHauler;
    int newlywedsAndRepairman;
    int filledWithSpecials;
    // Counts slots, not guests: the Newlyweds set this flag on their own.
    bool twoSpecials;
    bool special;
};

class SpecialsTableTest : public ElevatorCombosTest,
                          public ::testing::WithParamInterface<SpecialsCase> {};

TEST_P(SpecialsTableTest, PairsFlagsAndFullOfSpecialsFollowTheBoardings) {
    const SpecialsCase& c = GetParam();
    for (const char* kind : c.boarding) {
        // Everyone is bound for floor 3 and the cabin stays at floor 1, so nobody gets out and the
        // results come from the boardings alone.
        Board(kind, 1, 3);
    }
    EXPECT_EQ(session().scientistAndHaulerSameTimeAtElevator, c.scientistAndHauler);
    EXPECT_EQ(session().newlywedsAndRepairmanSameTimeAtElevator, c.newlywedsAndRepairman);
    EXPECT_EQ(session().elevatorFilledWithSpecialChars, c.filledWithSpecials);
    EXPECT_EQ(elevator().riders.twoSpecialsAtElevator, c.twoSpecials);
    EXPECT_EQ(elevator().riders.specialAtElevator, c.special);
}

// Pairs are counted as a guest boards, against the slots already taken, so the order matters: a
// RepairMan joining the Newlyweds scores 2, but Newlyweds joining a RepairMan find his single slot
// and score 1. Partners needn't stand side by side, since the Hauler still meets the Scientist
// with a Gambler between them. The full-of-specials count needs three slots that all hold
// specials: Scientist and Hauler leave one free and get 0, while Scientist and Newlyweds fill all
// three and get 1.
INSTANTIATE_TEST_SUITE_P(
    Boardings, SpecialsTableTest,
    ::testing::Values(
        SpecialsCase{"ScientistJoinsHauler", {"Hauler", "Scientist"}, 1, 0, 0, true, true},
        // The second Hauler meets the Scientist; the first Hauler is no partner of it.
        SpecialsCase{"HaulerJoinsScientistAndHauler",
                     {"Scientist", "Hauler", "Hauler"},
                     2,
                     0,
                     1,
                     true,
                     true},
        // The Newlyweds stand on two slots and are met twice.
        SpecialsCase{"RepairManJoinsNewlyweds", {"Newlyweds", "RepairMan"}, 0, 2, 1, true, true},
        SpecialsCase{"NewlywedsJoinRepairMan", {"RepairMan", "Newlyweds"}, 0, 1, 1, true, true},
        SpecialsCase{"NewlywedsAloneAreTwoSpecialSlots", {"Newlyweds"}, 0, 0, 0, true, true},
        SpecialsCase{"NoPairAcrossOtherKinds", {"Scientist", "Newlyweds"}, 0, 0, 1, true, true},
        SpecialsCase{
            "FullButNotAllSpecial", {"Scientist", "Gambler", "Hauler"}, 1, 0, 0, true, true},
        SpecialsCase{"OneSpecial", {"Hauler", "Gambler"}, 0, 0, 0, false, true},
        SpecialsCase{"NoSpecial", {"Gambler", "Gambler", "Gambler"}, 0, 0, 0, false, false}),
    [](const ::testing::TestParamInfo<SpecialsCase>& info) {
        return std::string(info.param.what);
    });

struct DeliveryCase {
    const char* charClass;
    // A pointer to member lets one test body read a different session counter for each kind.
    int GameplaySession::*counter;
};

class SpecialDeliveryTest : public ElevatorCombosTest,
                            public ::testing::WithParamInterface<DeliveryCase> {};

TEST_P(SpecialDeliveryTest, EachKindCountsUnderItsOwnCounterAndTheTotal) {
    const DeliveryCase& c = GetParam();
    Board(c.charClass, 1, 2);
    RideTo(2);
    // Stops at the first frame in which the total has gone up, so the kind's own counter must have
    // been raised by that same frame.
    ASSERT_TRUE(StepUntil([&] { return session().specialCharactersDelivered == 1; }, 20.0f));
    GameplaySession& counted = session();
    int kinds = counted.specialScientistsDelivered + counted.specialRepairmenDelivered +
                counted.specialDoubleSpaceDelivered + counted.specialHeavyDelivered;
    EXPECT_EQ(counted.*c.counter, 1);
    // The four counters adding up to 1 shows that the delivery went into its own counter and
    // leaked into no other.
    EXPECT_EQ(kinds, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialDeliveryTest,
    ::testing::Values(DeliveryCase{"Scientist", &GameplaySession::specialScientistsDelivered},
                      DeliveryCase{"RepairMan", &GameplaySession::specialRepairmenDelivered},
                      DeliveryCase{"Newlyweds", &GameplaySession::specialDoubleSpaceDelivered},
                      DeliveryCase{"Hauler", &GameplaySession::specialHeavyDelivered}),
    [](const ::testing::TestParamInfo<DeliveryCase>& info) {
        return std::string(info.param.charClass);
    });

// The Newlyweds and the Hauler fill all three slots with specials. After floor 2 two special slots
// are left, so both flags must stay up; after floor 3 the cabin is empty and both must drop.
TEST_F(ElevatorCombosTest, LeavingSpecialsCountTheirDeliveriesAndClearTheFlags) {
    Board("Newlyweds", 1, 3);
    Board("Hauler", 1, 2);
    RideTo(2);
    ASSERT_TRUE(StepUntil([&] { return session().specialCharactersDelivered == 1; }, 20.0f));
    EXPECT_EQ(session().specialHeavyDelivered, 1);
    EXPECT_TRUE(elevator().riders.twoSpecialsAtElevator) << "the Newlyweds alone hold two slots";
    EXPECT_TRUE(elevator().riders.specialAtElevator);

    RideTo(3);
    ASSERT_TRUE(StepUntil([&] { return session().specialCharactersDelivered == 2; }, 20.0f));
    EXPECT_EQ(session().specialDoubleSpaceDelivered, 1);
    EXPECT_FALSE(elevator().riders.twoSpecialsAtElevator);
    EXPECT_FALSE(elevator().riders.specialAtElevator);
    // A streak is booked in a frame that finds its flag down, so one more frame runs before the
    // records are read.
    Step();
    EXPECT_GT(session().twoSpecialCharactersElevartorAtSameTimeCounter, 0);
    // The Newlyweds raise both flags by themselves, so the one-special streak lasts at least as
    // long as the two-specials one and its record can't be smaller.
    EXPECT_GE(session().maxTimeWithSpecialCharInElevator,
              session().twoSpecialCharactersElevartorAtSameTimeCounter);
    EXPECT_EQ(elevator().riders.currentTimeWithSpecialAtElevator, 0.0f);
}

TEST_F(ElevatorCombosTest, MoreSpecialRidersThanIconHoldersShowNoExtraIcon) {
    // Must be a reference: the pop_back below has to shorten the elevator's own list, which leaves
    // two holders for a cabin of three slots.
    std::vector<engine::SpriteRenderer*>& holders = elevator().statusIcons;
    ASSERT_EQ(holders.size(), 3u);
    holders.pop_back();
    // Taken before anyone boards, because showing an icon moves its holder. The second holder is
    // the one the second Hauler will use.
    const engine::Vec3 restingPlace = holders[1]->transform().localPosition();
    auto shown = [&] {
        return std::count_if(holders.begin(), holders.end(), [](engine::SpriteRenderer* h) {
            return h->gameObject().activeSelf();
        });
    };
    Board("Hauler", 1, 2);
    Board("Hauler", 1, 2);
    // Has to be checked before more frames run: the icon is already on its way from the guest to
    // the holder's place.
    EXPECT_NE(holders[1]->transform().localPosition(), restingPlace)
        << "the icon starts above its guest";
    Board("Hauler", 1, 2);
    // The third Hauler finds no holder left. It rides without an icon, and the two shown icons
    // stay as they are.
    EXPECT_EQ(shown(), 2);
    StepSeconds(0.3f);
    EXPECT_EQ(holders[1]->transform().localPosition(), restingPlace)
        << "the icon has flown to its holder's place";
    RideTo(2);
    // Includes the Hauler without an icon: lacking a holder must not keep it from being delivered.
    ASSERT_TRUE(StepUntil([&] { return session().specialHeavyDelivered == 3; }, 30.0f));
    EXPECT_EQ(shown(), 0);
}

// The riding animations need the special guests' animation templates.
class ElevatorRidingAnimationTest : public EventMatchFixture {
protected:
    // The match has to be loaded before its spawning can be stopped. The exact rider counts in
    // these tests leave no room for guests they didn't spawn themselves.
    void SetUp() override {
        LoadEventMatch();
        StopSpawning();
    }

    Character_Ctl& Board(const char* charClass, int originFloorNumber, int destinationFloorNumber) {
        Character_Ctl& guest = SpawnGuest(charClass, originFloorNumber, destinationFloorNumber);
        const Elevator_Ctl& cab = elevator();
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value. After a timeout the guest is still returned and the test goes on.
        EXPECT_TRUE(StepUntil(
            [&] {
                // Having a slot isn't enough, because a guest can hold one while it's still
                // walking in. It counts as boarded once it has also left moving_characters.
                return cab.HasCharacterOnPosition(guest) &&
                       std::find(cab.moving_characters.begin(), cab.moving_characters.end(),
                                 &guest) == cab.moving_characters.end();
            },
            30.0f))
            << charClass;
        return guest;
    }

    GameplaySession& session() { return match().currentGameplaySession; }
};

// Two RepairMen share one animation object that counts its riders: 2 after boarding, 1 after floor
// 2, 0 after floor 3. A later RepairMan gets the same object back, counting from 1 again.
TEST_F(ElevatorRidingAnimationTest, RidersOfOneKindShareOneAnimationThatEndsWithTheLast) {
    Character_Ctl& hauler = Board("Hauler", 1, 2);
    Character_Ctl& first = Board("RepairMan", 1, 2);
    Character_Ctl& second = Board("RepairMan", 1, 3);
    EXPECT_EQ(hauler.specialCharacterGeneralAnimation, nullptr) << "a kind without one";
    SpecialCharacterGeneralAnimation* shared = first.specialCharacterGeneralAnimation;
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(second.specialCharacterGeneralAnimation, shared);
    EXPECT_EQ(shared->GetInstance(), shared);
    EXPECT_EQ(shared->GetActiveSpecialCharNumber(), 2);
    // Keeping this reference relies on the object being switched off at the end rather than
    // destroyed; it's read again after the last rider has left.
    engine::GameObject& animation = shared->gameObject();
    EXPECT_TRUE(animation.activeSelf());

    RideTo(2);
    ASSERT_TRUE(StepUntil([&] { return session().specialRepairmenDelivered == 1; }, 20.0f));
    EXPECT_EQ(shared->GetActiveSpecialCharNumber(), 1);
    // Gives an ending that was wrongly started by the first RepairMan's exit time to show.
    StepSeconds(1.0f);
    EXPECT_TRUE(animation.activeSelf()) << "one RepairMan still rides";

    RideTo(3);
    ASSERT_TRUE(StepUntil([&] { return session().specialRepairmenDelivered == 2; }, 20.0f));
    EXPECT_EQ(shared->GetActiveSpecialCharNumber(), 0);
    // The rider count reaches 0 before the object is switched off, so this waits a little instead
    // of checking at once.
    ASSERT_TRUE(StepUntil([&] { return !animation.activeSelf(); }, 2.0f))
        << "the last one out ends the animation, which goes back to the pool";

    Character_Ctl& later = Board("RepairMan", 3, 1);
    EXPECT_EQ(later.specialCharacterGeneralAnimation, shared) << "handed out again";
    EXPECT_TRUE(animation.activeSelf());
    EXPECT_EQ(shared->GetActiveSpecialCharNumber(), 1);
}

// Joining the animation depends on really getting into the cabin, not on being given a slot while
// still walking towards it.
TEST_F(ElevatorRidingAnimationTest, AGuestSentBackToItsQueueNeverJoinsTheAnimation) {
    Character_Ctl& repairMan = SpawnGuest("RepairMan", 1, 3);
    // Shut the doors while it is still on the floor side of the door.
    ASSERT_TRUE(StepUntil(
        [&] {
            // Stops at the first frame in which the guest is listed as walking, when it has only
            // just left its queue.
            const auto& moving = elevator().moving_characters;
            return std::find(moving.begin(), moving.end(), &repairMan) != moving.end();
        },
        30.0f));
    // One frame with the key down is enough: the doors start to shut and the walking guest is
    // settled in that same frame.
    engine.input().QueueKey(engine::Key::UpArrow, true);
    Step();
    engine.input().QueueKey(engine::Key::UpArrow, false);
    // Guards the setup: had the guest already crossed the door, it would have become a rider and
    // the checks below would mean nothing.
    ASSERT_FALSE(repairMan.gotIntoElevator);
    EXPECT_EQ(repairMan.specialCharacterGeneralAnimation, nullptr);
    // Asks the kind rather than the guest: no animation was started for any RepairMan.
    EXPECT_EQ(RepairmanGeneralAnimation::Instance(), nullptr);
    EXPECT_EQ(session().specialRepairmenDelivered, 1)
        << "leaving the cabin's books counts as a special delivery";
}

// The streak timers, driven straight through the special-rider flags.
class SpecialStreakTest : public ElevatorCombosTest {};

// The flag is set by hand with an empty cabin. A streak of 12.7 seconds is cut to 12 whole
// seconds, which beats a record of 0 but leaves a record of 13 alone.
TEST_F(SpecialStreakTest, TwoSpecialsStreakIsRecordedInWholeSecondsWhenItBreaks) {
    struct Case {
        int recordBefore;
        int recordAfter;
    };
    // Both cases run in the same match, so the second one relies on the timer having gone back to
    // zero after the first.
    for (const Case& c : {Case{0, 12}, Case{13, 13}}) {
        session().twoSpecialCharactersElevartorAtSameTimeCounter = c.recordBefore;
        elevator().riders.twoSpecialsAtElevator = true;
        StepSeconds(12.7f);
        // The timer adds up frame times, so it's compared with a tolerance rather than exactly.
        EXPECT_NEAR(elevator().riders.currentTimeWith2SpecialsAtElevator, 12.7f, 0.02f);
        elevator().riders.twoSpecialsAtElevator = false;
        Step();
        EXPECT_EQ(session().twoSpecialCharactersElevartorAtSameTimeCounter, c.recordAfter);
        EXPECT_EQ(elevator().riders.currentTimeWith2SpecialsAtElevator, 0.0f);
    }
}

TEST_F(SpecialStreakTest, StreaksStandStillAtTimeScaleZero) {
    elevator().riders.twoSpecialsAtElevator = true;
    elevator().riders.specialAtElevator = true;
    engine.time().SetTimeScale(0.0f);
    // Frames still run here, but they add no time, which is why the timers can be compared with
    // exactly zero.
    StepSeconds(5.0f);
    EXPECT_EQ(elevator().riders.currentTimeWith2SpecialsAtElevator, 0.0f);
    EXPECT_EQ(elevator().riders.currentTimeWithSpecialAtElevator, 0.0f);
    elevator().riders.twoSpecialsAtElevator = false;
    elevator().riders.specialAtElevator = false;
    // Closes both streaks while time still stands still. Their length is 0, so the records stay at
    // 0.
    Step();
    EXPECT_EQ(session().twoSpecialCharactersElevartorAtSameTimeCounter, 0);
    EXPECT_EQ(session().maxTimeWithSpecialCharInElevator, 0);
}

// GameOver itself closes the one-special streak: 7.5 seconds are recorded as 7 without another
// frame being run.
TEST_F(SpecialStreakTest, MatchEndClosesOnlyTheOneSpecialStreak) {
    elevator().riders.twoSpecialsAtElevator = true;
    elevator().riders.specialAtElevator = true;
    StepSeconds(7.5f);
    match().GameOver(nullptr);
    EXPECT_EQ(session().maxTimeWithSpecialCharInElevator, 7);
    EXPECT_EQ(session().twoSpecialCharactersElevartorAtSameTimeCounter, 0)
        << "a two-specials streak still running at the end is not recorded";
    // Both flags are still up here. Had the timer kept running, it would reach 9.5 and the record
    // would rise to 9.
    StepSeconds(2.0f);
    EXPECT_EQ(session().maxTimeWithSpecialCharInElevator, 7) << "no streak counts after the end";
}

}  // namespace
