/*
 * Checks the cabin's slot record: where slots lie, how guests of one or two slots take and leave
 * them, which counts follow, and how riders close up towards slot 0. The fixture builds a
 * three-slot cabin for each test, and the tests compare the slots' guest pointers in order. A
 * table of layouts then drives the compaction, checking both the final layout and the sequence of
 * moves reported on the way.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "elevator/CabinSlots.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "guests/GuestWorld.h"

// The cabin's slots as a plain record, driven without a match or an elevator. The
// elevator's use of them (walk targets, boarding, settling at the doors) is
// ElevatorDoorsTest's.
namespace {

// Distance between neighbouring slots: three slots stand at x = -0.3, 0 and 0.3.
constexpr float cabinGap = 0.3f;

class CabinSlotsTest : public GuestWorld {
protected:
    CabinSlotsTest() { cabin.Create(3, cabinGap); }

    // One entry per slot in slot order, null for an empty one; a couple appears once for each slot
    // it holds.
    std::vector<Character_Ctl*> Occupants() const {
        std::vector<Character_Ctl*> occupants;
        for (const PositionAndChar& slot : cabin.slots()) {
            occupants.push_back(slot.character);
        }
        return occupants;
    }

    CabinSlots cabin;
};

TEST_F(CabinSlotsTest, SlotsAreCentredOnTheCabinOneGapApartBelowItsOrigin) {
    ASSERT_EQ(cabin.size(), 3);
    EXPECT_FLOAT_EQ(cabin.slots()[0].position.x, -cabinGap);
    EXPECT_FLOAT_EQ(cabin.slots()[1].position.x, 0.0f);
    EXPECT_FLOAT_EQ(cabin.slots()[2].position.x, cabinGap);
    for (const PositionAndChar& slot : cabin.slots()) {
        EXPECT_EQ(slot.position.y, CabinSlots::slotHeight);
        EXPECT_EQ(slot.character, nullptr);
    }
    EXPECT_EQ(cabin.elevatorEmptySpaces(), 3);
    EXPECT_EQ(cabin.FreeCount(), 3);
    EXPECT_EQ(cabin.FirstEmpty(), 0);
    EXPECT_FALSE(cabin.Full());
}

// The couple takes slots 1 and 2, at x = 0 and 0.3, so its place is their midpoint, 0.15. With no
// slot left, FirstEmpty gives -1, which must not be passed on as a slot index.
TEST_F(CabinSlotsTest, GuestsTakeSlotsFromTheFirstEmptyAndACoupleStandsMidway) {
    Character_Ctl& single = Guest(ninja);
    Character_Ctl& couple = Guest(newlyweds);
    cabin.Take(cabin.FirstEmpty(), single);
    cabin.Take(cabin.FirstEmpty(), couple);
    EXPECT_EQ(Occupants(), (std::vector<Character_Ctl*>{&single, &couple, &couple}));
    EXPECT_TRUE(cabin.Full());
    EXPECT_EQ(cabin.FirstEmpty(), -1);
    EXPECT_EQ(cabin.elevatorEmptySpaces(), 0);
    EXPECT_TRUE(cabin.Holds(couple));
    ASSERT_TRUE(cabin.PlaceOf(couple).has_value());
    EXPECT_FLOAT_EQ(cabin.PlaceOf(couple)->x, cabinGap / 2);
    EXPECT_EQ(cabin.SpecialSlots(), 2) << "a two-slot special counts twice";
}

TEST_F(CabinSlotsTest, AGuestWithoutSlotHasNoPlace) {
    Character_Ctl& outside = Guest(ninja);
    EXPECT_FALSE(cabin.Holds(outside));
    EXPECT_FALSE(cabin.PlaceOf(outside).has_value());
}

TEST_F(CabinSlotsTest, RemovingAGuestFreesEachOfItsSlots) {
    Character_Ctl& couple = Guest(newlyweds);
    cabin.Take(0, couple);
    EXPECT_EQ(cabin.elevatorEmptySpaces(), 1);
    cabin.Remove(couple);
    EXPECT_EQ(cabin.elevatorEmptySpaces(), 3);
    EXPECT_EQ(cabin.FreeCount(), 3);
}

// Slot 2 is the last, so the couple is recorded there alone and slot 1 stays empty. The count
// still drops by the guest's full two: 3 - 1 - 2 = 0, although one slot holds nobody.
TEST_F(CabinSlotsTest, ATwoSlotGuestAtTheLastSlotKeepsOnlyTheSlotThereIs) {
    Character_Ctl& single = Guest(ninja);
    Character_Ctl& couple = Guest(newlyweds);
    cabin.Take(0, single);
    cabin.Take(2, couple);
    EXPECT_EQ(Occupants(), (std::vector<Character_Ctl*>{&single, nullptr, &couple}));
    // The design's count takes the guest's whole slot count.
    EXPECT_EQ(cabin.elevatorEmptySpaces(), 0);
}

// The destination is set after the rider has boarded, so the answer has to come from the rider's
// current destination and not from one noted when the slot was taken.
TEST_F(CabinSlotsTest, RidersBoundForAFloorAreFound) {
    Floor_Ctl& floor = MakeFloor(1, 2);
    Character_Ctl& rider = Guest(ninja);
    cabin.Take(0, rider);
    EXPECT_FALSE(cabin.AnyBoundFor(floor));
    rider.destinationFloor = &floor;
    EXPECT_TRUE(cabin.AnyBoundFor(floor));
}

// One compaction layout with its expected outcome. Slot 0 is the door end, and riders are given as
// small numbers so that the table can be written before any guest exists.
struct CompactionCase {
    const char* name;
    // Slot layout before: 0 empty, 1 a single guest "a", 2 a second single "b", 3 a couple.
    std::vector<int> before;
    // Slot layout afterwards, in the same numbers as before.
    std::vector<int> after;
    // (rider, first slot, slot count) in the order the moves are made.
    std::vector<std::tuple<int, int, int>> moves;
};

class CompactionTest : public CabinSlotsTest,
                       public ::testing::WithParamInterface<CompactionCase> {};

TEST_P(CompactionTest, RidersMoveTowardsTheDoorStartingOverAfterEachMove) {
    const CompactionCase& c = GetParam();
    // Indexed by the numbers of the case table; the null at index 0 stands for an empty slot.
    std::vector<Character_Ctl*> guests{nullptr, &Guest(ninja), &Guest(ninja), &Guest(newlyweds)};
    cabin.Create(static_cast<int>(c.before.size()), cabinGap);
    for (size_t k = 0; k < c.before.size(); ++k) {
        // A guest is taken once, at the first slot of its run, since Take fills a couple's second
        // slot itself. For {0, 3, 3} the couple is taken at slot 1, and slot 2 is skipped because
        // its number repeats.
        if (c.before[k] != 0 && (k == 0 || c.before[k - 1] != c.before[k])) {
            cabin.Take(static_cast<int>(k), *guests[static_cast<size_t>(c.before[k])]);
        }
    }
    std::vector<std::tuple<int, int, int>> moves;
    // The callback only writes down each move, turning the rider back into its table number; 0
    // would mean a rider that is none of the three guests.
    bool moved = cabin.Compact([&](Character_Ctl& rider, int firstSlot, int slotCount) {
        int who = 0;
        for (size_t g = 1; g < guests.size(); ++g) {
            who = guests[g] == &rider ? static_cast<int>(g) : who;
        }
        moves.emplace_back(who, firstSlot, slotCount);
    });
    std::vector<Character_Ctl*> expected;
    for (int g : c.after) {
        expected.push_back(guests[static_cast<size_t>(g)]);
    }
    EXPECT_EQ(Occupants(), expected);
    // The order and the steps in between count too, so a change that reaches the same layout by
    // different moves fails here.
    EXPECT_EQ(moves, c.moves);
    EXPECT_EQ(moved, !c.moves.empty());
}

// In the last case the single goes from slot 2 to 1 and then to 0, so a rider crossing two gaps is
// reported twice, one slot at a time. In the second case rider 1 moves to slot 0 first, which
// frees slot 1 for rider 2. Each case's name becomes part of its test's name, so it must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cabin, CompactionTest,
    ::testing::Values(
        CompactionCase{"NothingToDo", {1, 2, 0}, {1, 2, 0}, {}},
        CompactionCase{"OneGapAtTheDoor", {0, 1, 2}, {1, 2, 0}, {{1, 0, 1}, {2, 1, 1}}},
        CompactionCase{"GapInTheMiddle", {1, 0, 2}, {1, 2, 0}, {{2, 1, 1}}},
        CompactionCase{"CoupleMovesAsOne", {0, 3, 3}, {3, 3, 0}, {{3, 0, 2}}},
        CompactionCase{"TwoGapsBeforeASingle", {0, 0, 1}, {1, 0, 0}, {{1, 1, 1}, {1, 0, 1}}}),
    [](const ::testing::TestParamInfo<CompactionCase>& info) { return info.param.name; });

}  // namespace
