/*
 * Checks which slots guests get on a hand-built floor of seven, and when the floor reports that it
 * is full. The fixture makes the floor and records its overflow notifications in a list; the tests
 * add, insert, shift or clear guests and compare the slots with the expected row. No frames are
 * stepped, so walk targets are checked as set and nobody actually walks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "guests/GuestWorld.h"

// The floor queue's slot bookkeeping, without a match: the floor reports an overflow with
// its OnOverflow notification and never reaches for the match itself. The whole-match
// consequence (the match ends naming the floor) is FloorQueueTest's.
namespace {

constexpr int slots = 7;

class QueueSlotsTest : public GuestWorld {
protected:
    QueueSlotsTest() : queue(MakeFloor(slots)) {
        overflow_ =
            queue.OnOverflow().Subscribe([this](Floor_Ctl& full) { overflows.push_back(&full); });
    }

    // The guests come back in the order they were added, so on an empty queue with enough room
    // guests[i] holds slot i.
    std::vector<Character_Ctl*> Fill(int count) {
        std::vector<Character_Ctl*> guests;
        for (int i = 0; i < count; ++i) {
            Character_Ctl& guest = Guest(ninja);
            queue.AddCharacter(guest);
            guests.push_back(&guest);
        }
        return guests;
    }

    // Lists the slots from the head backwards. A two-slot guest appears twice in a row, and a free
    // slot is null.
    std::vector<Character_Ctl*> Occupants() const {
        std::vector<Character_Ctl*> occupants;
        for (const PositionAndChar& slot : queue.positions) {
            occupants.push_back(slot.character);
        }
        return occupants;
    }

    Floor_Ctl& queue;
    std::vector<Floor_Ctl*> overflows;

private:
    // Declared after overflows, so it is destroyed before the list its callback writes to.
    engine::Subscription overflow_;
};

TEST_F(QueueSlotsTest, SlotsRunLeftwardsFromTheHeadOneGapApart) {
    ASSERT_EQ(queue.positions.size(), static_cast<size_t>(slots));
    EXPECT_EQ(queue.positionOnFloor, slots);
    EXPECT_EQ(queue.points, room.floorPoints);
    for (size_t i = 0; i < queue.positions.size(); ++i) {
        // With a gap of 0.5 the seven slots run from x 0 down to -3, which leaves the entry at -4
        // behind the last one.
        EXPECT_FLOAT_EQ(queue.positions[i].position.x, -gap * static_cast<float>(i));
    }
}

TEST_F(QueueSlotsTest, AGuestTakesSlotsFromTheHeadAndWalksFromTheEntry) {
    std::vector<Character_Ctl*> first = Fill(1);
    Character_Ctl& couple = Guest(newlyweds);
    queue.AddCharacter(couple);
    EXPECT_EQ(Occupants(), (std::vector<Character_Ctl*>{first[0], &couple, &couple, nullptr,
                                                        nullptr, nullptr, nullptr}));
    EXPECT_EQ(queue.GetFreePositionIndex(), 3);
    // Counts occupied slots, not guests: one ninja and one couple make 3.
    EXPECT_EQ(queue.GetNumberOfCharactersOnFloor(), 3);
    EXPECT_EQ(couple.transform().position().x, entryX);
    // A couple stands midway between its two slots: slots 1 and 2 lie at -0.5 and -1.0, so it
    // walks to -0.75.
    EXPECT_FLOAT_EQ(couple.destinationPos.x, -gap * 1.5f);
    EXPECT_EQ(couple.gameObject().parent(), &queue.gameObject());
    EXPECT_TRUE(overflows.empty());
}

struct QueueOverflowCase {
    const char* name;
    // Also the slot index expected for the arriving guest when it fits, since the guests ahead
    // take one slot each.
    int guestsAhead;
    bool couple;
    bool overflows;
};

class QueueOverflowTest : public QueueSlotsTest,
                          public ::testing::WithParamInterface<QueueOverflowCase> {};

TEST_P(QueueOverflowTest, AGuestWithoutRoomRaisesTheFloorsOverflow) {
    const QueueOverflowCase& c = GetParam();
    Fill(c.guestsAhead);
    Character_Ctl& arriving = Guest(c.couple ? newlyweds : ninja);
    queue.AddCharacter(arriving);
    // Comparing the whole list also checks that an overflow is reported once and names this floor.
    EXPECT_EQ(overflows, c.overflows ? std::vector<Floor_Ctl*>{&queue} : std::vector<Floor_Ctl*>{});
    EXPECT_EQ(queue.GetCharacterIndex(arriving), c.overflows ? -1 : c.guestsAhead);
    // A guest that found no slot is still parented to the floor.
    EXPECT_EQ(arriving.gameObject().parent(), &queue.gameObject());
}

// Covers the limit for both sizes. With 7 slots, a couple behind 5 guests takes slots 5 and 6;
// behind 6 guests one slot is free, which is not enough for two.
INSTANTIATE_TEST_SUITE_P(
    Queue, QueueOverflowTest,
    ::testing::Values(QueueOverflowCase{"OneSlotIntoLastSlot", slots - 1, false, false},
                      QueueOverflowCase{"OneSlotIntoFullQueue", slots, false, true},
                      QueueOverflowCase{"TwoSlotsIntoLastTwo", slots - 2, true, false},
                      QueueOverflowCase{"TwoSlotsIntoOneFree", slots - 1, true, true}),
    [](const ::testing::TestParamInfo<QueueOverflowCase>& info) { return info.param.name; });

TEST_F(QueueSlotsTest, MoveRowShiftsTheQueueTowardsTheHead) {
    std::vector<Character_Ctl*> guests = Fill(3);
    queue.MoveRow(2);
    // The two guests at the head lose their slots, and the third moves from slot 2 to slot 0.
    EXPECT_EQ(Occupants(), (std::vector<Character_Ctl*>{guests[2], nullptr, nullptr, nullptr,
                                                        nullptr, nullptr, nullptr}));
    EXPECT_EQ(guests[2]->destinationPos, queue.positions[0].position);
}

TEST_F(QueueSlotsTest, AGuestPutBackAtTheHeadPushesTheQueueBack) {
    std::vector<Character_Ctl*> guests = Fill(2);
    Character_Ctl& couple = Guest(newlyweds);
    queue.InsertCharAtFirstPos(couple);
    EXPECT_EQ(Occupants(), (std::vector<Character_Ctl*>{&couple, &couple, guests[0], guests[1],
                                                        nullptr, nullptr, nullptr}));
    // The couple needs two slots, so everyone behind it moves back by two: guests[1] goes from
    // slot 1 to slot 3 and its walk target changes with it.
    EXPECT_EQ(guests[1]->destinationPos, queue.positions[3].position);
    EXPECT_TRUE(overflows.empty());
}

TEST_F(QueueSlotsTest, PuttingBackIntoAFullQueueOverflowsAndStillTakesTheHead) {
    Fill(slots);
    Character_Ctl& head = Guest(ninja);
    queue.InsertCharAtFirstPos(head);
    EXPECT_EQ(overflows, std::vector<Floor_Ctl*>{&queue});
    // The overflow does not stop the insertion: the guest put back holds slot 0 even though the
    // queue was full.
    EXPECT_EQ(queue.GetCharacterIndex(head), 0);
}

TEST_F(QueueSlotsTest, ClearingEmptiesEverySlot) {
    Fill(4);
    queue.ClearFloorPositions();
    EXPECT_EQ(queue.GetNumberOfCharactersOnFloor(), 0);
    EXPECT_EQ(queue.GetFreePositionIndex(), 0);
}

TEST_F(QueueSlotsTest, SetUpWithoutTheGameManagerLogsAndLeavesTheFloorBare) {
    Floor_Ctl& bare = engine.CreateGameObject("Bare").AddComponent<Floor_Ctl>();
    // The room record is present, so its absence cannot be the reason why no slots are made.
    bare.floor = &room;
    bare.Setup();
    EXPECT_TRUE(bare.positions.empty());
}

}  // namespace
