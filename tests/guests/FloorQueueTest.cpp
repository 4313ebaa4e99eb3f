/*
 * Checks the line of guests waiting on a floor: which slots they take, how they close up, and what
 * happens when there is no room. The fixture loads a match with spawning stopped, so the tests
 * place guests themselves, let them walk with Settle and compare the slots with Occupants. A slot
 * is booked as soon as a guest spawns, while its body still has to walk there, so slots can be
 * read at once but positions only after settling. Further tests cover the siren, the wave that
 * runs through the queue, and the merging of neighbours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "match/MatchFixture.h"
#include "records/CharacterSO.h"
#include "records/FloorSO.h"

namespace {

// Queues are tested on floor 3: the elevator waits at the bottom floor with its doors
// open, and would take in the guests of floor 1.
constexpr int queueFloor = 3;
// Where the spawned guests want to go; it has to differ from the floor they wait on.
constexpr int otherFloor = 5;

class FloorQueueTest : public MatchFixture {
protected:
    void SetUp() override {
        LoadMatch();
        // Without this the match would add guests of its own and the slot numbers in the tests
        // would no longer hold.
        StopSpawning();
    }

    Floor_Ctl& queue() const { return floor(queueFloor); }

    Character_Ctl& Spawn(const char* charClass = "Ninja") {
        return SpawnGuest(charClass, queueFloor, otherFloor);
    }

    // The guests come back in spawning order. As they take one slot each, index i is also the slot
    // number when the queue was empty before.
    std::vector<Character_Ctl*> SpawnMany(int count) {
        std::vector<Character_Ctl*> guests;
        for (int i = 0; i < count; ++i) {
            guests.push_back(&Spawn());
        }
        return guests;
    }

    // Until every guest of the queue stands on its slot.
    void Settle() {
        ASSERT_TRUE(StepUntil(
            [this] {
                for (const PositionAndChar& slot : queue().positions) {
                    // Empty slots are passed over, so an empty queue counts as settled at once. A
                    // guest on two slots is simply asked twice.
                    if (slot.character != nullptr && !slot.character->IsAtDestination()) {
                        return false;
                    }
                }
                return true;
            },
            10.0f));
    }

    // Takes the head guest out of the queue as boarding does.
    Character_Ctl& TakeHead() {
        // Needs a guest in slot 0. The reference is taken before the slots are cleared, and the
        // guest itself lives on, so a test can put it back later.
        Character_Ctl& head = *queue().positions[0].character;
        for (int k = 0; k < head.positions; ++k) {
            queue().positions[k].character = nullptr;
        }
        queue().MoveRow(head.positions);
        return head;
    }

    // One entry per slot, with null for a free one and a two-slot guest listed twice, so a single
    // comparison covers the whole layout.
    std::vector<Character_Ctl*> Occupants() const {
        std::vector<Character_Ctl*> occupants;
        for (const PositionAndChar& slot : queue().positions) {
            occupants.push_back(slot.character);
        }
        return occupants;
    }

    // The tilt is applied to the guest's picture, not to the guest, whose own transform does the
    // walking.
    static float ArtTilt(const Character_Ctl& guest) {
        return guest.art->transform().localEulerAngles().z;
    }
};

TEST_F(FloorQueueTest, SlotsRunLeftwardsFromTheHeadOneGapApart) {
    for (int number = 1; number <= 5; ++number) {
        Floor_Ctl& f = floor(number);
        SCOPED_TRACE(number);
        ASSERT_NE(f.floor, nullptr);
        ASSERT_EQ(f.positionOnFloor, 7);
        ASSERT_EQ(f.positions.size(), 7u);
        EXPECT_EQ(f.gap, f.floor->gap);
        EXPECT_EQ(f.points, f.floor->floorPoints);
        EXPECT_EQ(f.gameObject().name(), f.floor->floorName + " Floor " + std::to_string(number));
        engine::Vec3 head = f.firstPos->position();
        for (size_t i = 0; i < f.positions.size(); ++i) {
            // The head stands rightmost and the slots run to the left: slot 3 lies three gaps left
            // of slot 0.
            EXPECT_FLOAT_EQ(f.positions[i].position.x, head.x - f.gap * static_cast<float>(i));
            EXPECT_FLOAT_EQ(f.positions[i].position.y, head.y);
            EXPECT_EQ(f.positions[i].position.z, 0.0f);
            EXPECT_EQ(f.positions[i].character, nullptr);
        }
    }
}

TEST_F(FloorQueueTest, GuestsTakeSlotsFromTheHeadAndStandThere) {
    Character_Ctl& first = Spawn();
    Character_Ctl& couple = Spawn("Newlyweds");
    Character_Ctl& last = Spawn();
    // The couple fills slots 1 and 2, which puts the last guest in slot 3 and makes slot 4 the
    // first free one.
    EXPECT_EQ(Occupants(), (std::vector<Character_Ctl*>{&first, &couple, &couple, &last, nullptr,
                                                        nullptr, nullptr}));
    EXPECT_EQ(queue().GetFreePositionIndex(), 4);
    // Counts occupied slots and not guests: three guests give 1 + 2 + 1 = 4.
    EXPECT_EQ(queue().GetNumberOfCharactersOnFloor(), 4);
    EXPECT_EQ(queue().GetCharacterIndex(last), 3);
    for (Character_Ctl* guest : {&first, &couple, &last}) {
        EXPECT_EQ(&guest->gameObject().parent()->transform(), &queue().transform());
        // The slots are already booked, but the bodies still stand at the entry point, as no frame
        // has passed since they spawned.
        EXPECT_FLOAT_EQ(guest->transform().position().x, queue().entryPoint->position().x);
    }

    Settle();
    float gap = queue().gap;
    EXPECT_FLOAT_EQ(first.transform().position().x, queue().positions[0].position.x);
    // A two-slot guest stands midway between its slots.
    EXPECT_FLOAT_EQ(couple.transform().position().x, queue().positions[1].position.x - gap / 2);
    EXPECT_FLOAT_EQ(last.transform().position().x, queue().positions[3].position.x);
    for (Character_Ctl* guest : {&first, &couple, &last}) {
        EXPECT_EQ(guest->art->transform().localScale(), guest->lookRight) << "faces the elevator";
    }
}

TEST_F(FloorQueueTest, StandingPointOfAGuestNotInTheQueueIsZeroWithAWarning) {
    // Waits on the other floor, so the queue asked below does not hold it.
    Character_Ctl& elsewhere = SpawnGuest("Ninja", otherFloor, queueFloor);
    EXPECT_EQ(queue().GetCharacterPosition(elsewhere), engine::Vec3::Zero());
    ASSERT_FALSE(logLines().empty());
    EXPECT_NE(logLines().back().find("Error, characted has not position"), std::string::npos);
}

// The guests ahead take one slot each, so their number is also the first free slot that the
// arriving guest meets.
struct OverflowCase {
    const char* name;
    int guestsAhead;
    const char* arriving;
    bool endsMatch;
};

class FloorOverflowTest : public FloorQueueTest,
                          public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(FloorOverflowTest, AGuestWithoutRoomEndsTheMatchWithItsFloor) {
    const OverflowCase& c = GetParam();
    SpawnMany(c.guestsAhead);
    ASSERT_FALSE(match().gameOver);
    Character_Ctl& arriving = Spawn(c.arriving);
    EXPECT_EQ(match().gameOver, c.endsMatch);
    EXPECT_EQ(match().fullFloor(), c.endsMatch ? &queue() : nullptr);
    // A guest that fits stands right behind those ahead, so with 6 ahead its index is 6. One that
    // does not fit gets no slot at all, hence -1.
    EXPECT_EQ(queue().GetCharacterIndex(arriving), c.endsMatch ? -1 : c.guestsAhead);
    // Holds in both outcomes: a guest without a slot still belongs to the floor it arrived on.
    EXPECT_EQ(arriving.gameObject().parent(), &queue().gameObject());
}

// Of seven slots, 6 guests leave one free: enough for a Ninja, too little for Newlyweds, who need
// two side by side. With 5 ahead the couple just fits.
INSTANTIATE_TEST_SUITE_P(
    Queue, FloorOverflowTest,
    ::testing::Values(OverflowCase{"OneSlotIntoLastSlot", 6, "Ninja", false},
                      OverflowCase{"OneSlotIntoFullQueue", 7, "Ninja", true},
                      OverflowCase{"TwoSlotsIntoLastTwo", 5, "Newlyweds", false},
                      OverflowCase{"TwoSlotsIntoOneFree", 6, "Newlyweds", true}),
    [](const ::testing::TestParamInfo<OverflowCase>& info) { return info.param.name; });

TEST_F(FloorQueueTest, MoveRowByTwoLeavesTheThirdGuestAloneAtTheHead) {
    std::vector<Character_Ctl*> guests = SpawnMany(3);
    Settle();
    // Called without clearing the first two slots: their guests drop out of the queue, and the
    // third moves from slot 2 to slot 0.
    queue().MoveRow(2);
    EXPECT_EQ(Occupants(), (std::vector<Character_Ctl*>{guests[2], nullptr, nullptr, nullptr,
                                                        nullptr, nullptr, nullptr}));
    // The new goal is set within the call itself; the walk there takes the frames stepped
    // afterwards.
    EXPECT_EQ(guests[2]->destinationPos, queue().positions[0].position);
    Settle();
    EXPECT_FLOAT_EQ(guests[2]->transform().position().x, queue().positions[0].position.x);
}

// The guests behind are in the queue before the head leaves, and the others fill up the room it
// left. Together they decide whether it still fits on its return.
struct ReturnCase {
    const char* name;
    const char* head;
    int guestsBehind;
    // Guests spawned after the head was taken out.
    int spawnedMeanwhile;
    bool endsMatch;
};

class ReturnToHeadTest : public FloorQueueTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnToHeadTest, AGuestPutBackAtTheHeadPushesTheQueueBack) {
    const ReturnCase& c = GetParam();
    Character_Ctl& head = Spawn(c.head);
    SpawnMany(c.guestsBehind);
    Settle();
    TakeHead();
    SpawnMany(c.spawnedMeanwhile);
    // The layout just before the return, from which the expected one is worked out below.
    std::vector<Character_Ctl*> before = Occupants();

    queue().InsertCharAtFirstPos(head);

    EXPECT_EQ(match().gameOver, c.endsMatch);
    EXPECT_EQ(match().fullFloor(), c.endsMatch ? &queue() : nullptr);
    // Also when the queue had no room: the guest stands at the head.
    EXPECT_EQ(queue().GetCharacterIndex(head), 0);
    // The last slot the head needs: slot 0 for a one-slot guest, slot 1 for a couple.
    EXPECT_EQ(queue().positions[head.positions - 1].character, &head);
    if (!c.endsMatch) {
        std::vector<Character_Ctl*> expected(before.size(), nullptr);
        for (int k = 0; k < head.positions; ++k) {
            expected[k] = &head;
        }
        // The others keep their order and move back by as many slots as the head takes. For a
        // couple returning to five guests, slots 0 to 4 become 2 to 6. The bound stops at the end
        // of the queue, and what it leaves out is free slots in the cases that fit.
        for (size_t i = 0; i + head.positions < before.size(); ++i) {
            expected[i + head.positions] = before[i];
        }
        EXPECT_EQ(Occupants(), expected);
        for (size_t i = static_cast<size_t>(head.positions); i < expected.size(); ++i) {
            if (expected[i] != nullptr) {
                // Moving back has to send the guests walking too, not just rebook their slots.
                EXPECT_EQ(expected[i]->destinationPos, queue().GetCharacterPosition(*expected[i]));
            }
        }
    }
    EXPECT_EQ(head.destinationPos, queue().GetCharacterPosition(head));
}

// IntoFullQueue has 6 + 1 = 7 slots taken, so nothing is free. TwoSlotsIntoOneFree has 5 + 1 = 6
// taken, one slot short for a couple, while 4 + 1 = 5 leaves exactly two.
INSTANTIATE_TEST_SUITE_P(
    Queue, ReturnToHeadTest,
    ::testing::Values(ReturnCase{"IntoEmptyQueue", "Ninja", 0, 0, false},
                      ReturnCase{"BeforeThreeGuests", "Ninja", 3, 0, false},
                      ReturnCase{"IntoLastFreeSlot", "Ninja", 5, 1, false},
                      ReturnCase{"IntoFullQueue", "Ninja", 6, 1, true},
                      ReturnCase{"TwoSlotsIntoLastTwo", "Newlyweds", 4, 1, false},
                      ReturnCase{"TwoSlotsIntoOneFree", "Newlyweds", 5, 1, true}),
    [](const ::testing::TestParamInfo<ReturnCase>& info) { return info.param.name; });

TEST_F(FloorQueueTest, SirenShowsFromFiveSlotsAndHidesBelowFive) {
    // Four occupied slots are one below the limit, so no siren has been given out yet.
    SpawnMany(4);
    EXPECT_EQ(queue().siren, nullptr);

    Spawn();
    ASSERT_NE(queue().siren, nullptr);
    engine::GameObject* siren = queue().siren;
    EXPECT_TRUE(siren->ActiveInHierarchy());
    EXPECT_EQ(siren->parent(), &queue().gameObject());
    EXPECT_EQ(siren->transform().localPosition(), engine::Vec3::Zero());
    // The animator reaches its state in a frame, not in the call that shows the siren.
    Step();
    EXPECT_TRUE(siren->GetComponent<engine::Animator>()->IsInState("Show"));

    // A full queue keeps the siren it shows.
    SpawnMany(2);
    // 5 + 2 = 7 guests fill the queue, and -1 stands for no free slot. That value must not be
    // taken for a low count that hides the siren.
    ASSERT_EQ(queue().GetFreePositionIndex(), -1);
    queue().EvaluateSiren();
    EXPECT_EQ(queue().siren, siren);

    // Boarding alone does not re-evaluate it.
    TakeHead();
    TakeHead();
    TakeHead();
    // Three of seven guests are gone, so four slots are taken. That is below the limit, yet the
    // siren stays until the floor is asked to evaluate it.
    EXPECT_EQ(queue().GetFreePositionIndex(), 4);
    EXPECT_EQ(queue().siren, siren);
    queue().EvaluateSiren();
    // The floor lets go of the siren at once, while the object itself still plays its Hide
    // animation. The local pointer is kept to follow it.
    EXPECT_EQ(queue().siren, nullptr);
    Step();
    EXPECT_TRUE(siren->GetComponent<engine::Animator>()->IsInState("Hide"));
    // The hidden siren switches itself off, ready to be handed out again.
    StepSeconds(0.5f);
    EXPECT_FALSE(siren->activeSelf());

    // The fifth slot is taken again, so a siren is back. Whether it is the same object as before
    // is left open.
    Spawn();
    EXPECT_NE(queue().siren, nullptr);
}

TEST_F(FloorQueueTest, ClearingTheFloorEmptiesTheQueueAndArmsTheGuestsTriggers) {
    std::vector<Character_Ctl*> guests = SpawnMany(2);
    Character_Ctl& couple = Spawn("Newlyweds");
    guests.push_back(&couple);
    Settle();
    for (Character_Ctl* guest : guests) {
        // While guests queue, their colliders and bodies are switched off; clearing the floor is
        // what switches them on.
        EXPECT_FALSE(guest->art->GetComponent<engine::BoxCollider2D>()->enabled());
        EXPECT_FALSE(guest->art->GetComponent<engine::Rigidbody2D>()->simulated());
    }
    std::vector<engine::Vec3> standing;
    for (Character_Ctl* guest : guests) {
        // Noted after settling, when the guests have stopped walking, so a later difference could
        // only come from the clearing.
        standing.push_back(guest->transform().position());
    }

    queue().ClearFloorPositions();

    EXPECT_EQ(queue().GetFreePositionIndex(), 0);
    EXPECT_EQ(queue().GetNumberOfCharactersOnFloor(), 0);
    // Half a second of frames gives the guests the chance to move, which they must not do although
    // they have lost their slots.
    StepSeconds(0.5f);
    for (size_t i = 0; i < guests.size(); ++i) {
        EXPECT_TRUE(guests[i]->art->GetComponent<engine::BoxCollider2D>()->enabled());
        EXPECT_TRUE(guests[i]->art->GetComponent<engine::Rigidbody2D>()->simulated());
        EXPECT_EQ(guests[i]->transform().position(), standing[i]) << "guests stay where they are";
    }
}

TEST_F(FloorQueueTest, SirenIsLeftAloneOnceTheMatchIsOver) {
    SpawnMany(4);
    // Ends the match without naming a full floor. The fifth guest would otherwise bring the siren,
    // on arrival or through the explicit call below.
    match().GameOver(nullptr);
    Spawn();
    queue().EvaluateSiren();
    EXPECT_EQ(queue().siren, nullptr);
}

// A guest arriving behind n others takes slot n, and the tilt reaches over at most four slots, its
// own included.
struct WaveCase {
    const char* name;
    int guestsAhead;
    // Slots that tilt, from the arriving guest's towards the head.
    int tiltedSlots;
};

class QueueWaveTest : public FloorQueueTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(QueueWaveTest, ArrivingGuestTiltsTheGuestsUpToTheHeadWithShrinkingAmplitude) {
    const WaveCase& c = GetParam();
    std::vector<Character_Ctl*> guests = SpawnMany(c.guestsAhead);
    Settle();
    // The waves of the guests ahead are over.
    StepSeconds(0.5f);
    Character_Ctl& arriving = Spawn();
    guests.push_back(&arriving);
    // Waits for this one guest and not through Settle, because the tilt begins on arrival and is
    // measured a tenth of a second later.
    ASSERT_TRUE(StepUntil([&] { return arriving.IsAtDestination(); }, 10.0f));

    // Every tilt starts in the frame of the arrival and runs alike, so part-way through
    // the tilts stand in the ratio 8 : 6 : 4 : 2.
    StepSeconds(0.1f);
    int lastSlot = c.guestsAhead;
    float lead = ArtTilt(arriving);
    // Makes sure that the tilt is under way; with a lead of zero the ratios below would hold for
    // guests that do not move at all.
    ASSERT_LT(lead, 0.0f);
    for (int k = lastSlot; k >= 0; --k) {
        int rank = lastSlot - k;
        // With rank 1 the factor is 6 / 8, with rank 2 it is 4 / 8 and with rank 3 it is 2 / 8.
        // For an arrival at slot 6 these are slots 5, 4 and 3, and slots 2 to 0 stay upright.
        float expected = rank < c.tiltedSlots ? lead * (8.0f - 2.0f * rank) / 8.0f : 0.0f;
        EXPECT_NEAR(ArtTilt(*guests[k]), expected, 1e-4f) << "slot " << k;
    }
    StepSeconds(0.4f);
    for (Character_Ctl* guest : guests) {
        // Compared exactly: the tilt has to end at zero and not leave a small remainder.
        EXPECT_EQ(ArtTilt(*guest), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Queue, QueueWaveTest,
                         ::testing::Values(WaveCase{"AtHead", 0, 1}, WaveCase{"AtSlotOne", 1, 2},
                                           WaveCase{"AtSlotSix", 6, 4}),
                         [](const ::testing::TestParamInfo<WaveCase>& info) {
                             return info.param.name;
                         });

TEST_F(FloorQueueTest, AGuestWavesOnlyOnItsFirstArrivalInTheQueue) {
    std::vector<Character_Ctl*> guests = SpawnMany(3);
    Settle();
    StepSeconds(0.5f);
    for (Character_Ctl* guest : guests) {
        EXPECT_TRUE(guest->waveOnQueueMade());
    }
    // The first guest is out of the queue from here on, so the loop below looks at indices 1 and
    // 2.
    TakeHead();
    // The two left walk one slot forward and arrive again, without a wave.
    float largestTilt = 0.0f;
    // Two seconds, looked at frame by frame: a wave ends upright, so a check at the end alone
    // would miss it.
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        for (int k = 1; k < 3; ++k) {
            largestTilt = std::max(largestTilt, std::fabs(ArtTilt(*guests[k])));
        }
    }
    EXPECT_TRUE(guests[1]->IsAtDestination());
    EXPECT_TRUE(guests[2]->IsAtDestination());
    EXPECT_EQ(largestTilt, 0.0f);
}

// The kept indices count guests in spawning order and not slots, which differ once a two-slot
// guest is among them.
struct BlendCase {
    const char* name;
    std::vector<const char*> queue;
    // Indices, into `queue`, of the guests left in the queue after the blending.
    std::vector<size_t> kept;
};

class PairBlendingTest : public FloorQueueTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(PairBlendingTest, NeighbouringOrdinaryGuestsMergeAndTheQueueCloses) {
    const BlendCase& c = GetParam();
    std::vector<Character_Ctl*> guests;
    for (const char* kind : c.queue) {
        guests.push_back(&Spawn(kind));
    }
    Settle();
    float heldBefore = match().spawning.waitTime;

    float started = engine.time().time();
    engine::CoroutineHandle blending = queue().StartCoroutine(queue().BlendCharsInPairs());
    // No frame has been stepped yet: starting the coroutine already runs its beginning, which
    // holds back spawning and notes the time.
    EXPECT_FALSE(match().spawning.allowSpawn);
    EXPECT_EQ(match().spawning.waitTimeCtl, started);
    ASSERT_TRUE(StepUntil([&] { return blending.Done(); }, 2.0f));
    float finished = engine.time().time();

    EXPECT_TRUE(match().spawning.allowSpawn);
    // The time spent blending is added to the spawner's wait: if it took 0.5 seconds, the wait is
    // 0.5 longer than before.
    EXPECT_FLOAT_EQ(match().spawning.waitTime, heldBefore + (finished - started));
    // Rebuilds the closed queue: the kept guests fill the slots from the head without gaps, a
    // couple taking two.
    std::vector<Character_Ctl*> expected(queue().positions.size(), nullptr);
    size_t slot = 0;
    for (size_t index : c.kept) {
        for (int k = 0; k < guests[index]->positions; ++k) {
            expected[slot++] = guests[index];
        }
    }
    EXPECT_EQ(Occupants(), expected);
    for (size_t i = 0; i < guests.size(); ++i) {
        // The partner that was merged away must be switched off, while a kept guest stays active.
        bool kept = std::find(c.kept.begin(), c.kept.end(), i) != c.kept.end();
        EXPECT_EQ(guests[i]->gameObject().activeSelf(), kept) << "guest " << i;
    }
    // The slots close up first and the bodies follow, so the standing places are checked after the
    // walk.
    Settle();
    for (size_t index : c.kept) {
        EXPECT_FLOAT_EQ(guests[index]->transform().position().x,
                        queue().GetCharacterPosition(*guests[index]).x);
    }
}

// Pairs form from the head, and the guest nearer to it stays. FiveOrdinary merges 0 with 1 and 2
// with 3 and leaves 4 alone. A Scientist at the head is passed over, so the pairs become 1 with 2
// and 3 with 4. A Ninja in front of a couple finds no partner.
INSTANTIATE_TEST_SUITE_P(
    Queue, PairBlendingTest,
    ::testing::Values(
        BlendCase{"FiveOrdinary", {"Ninja", "Ninja", "Gambler", "Ninja", "Zombie"}, {0, 2, 4}},
        // Slot 6 is never paired: pairs start below the last two slots.
        BlendCase{"SevenOrdinary",
                  {"Ninja", "Ninja", "Ninja", "Ninja", "Ninja", "Ninja", "Ninja"},
                  {0, 2, 4, 6}},
        BlendCase{"SpecialHead", {"Scientist", "Ninja", "Ninja", "Ninja", "Ninja"}, {0, 1, 3}},
        BlendCase{"TwoSlotGuestsStay", {"Ninja", "Newlyweds", "Ninja", "Ninja"}, {0, 1, 2}}),
    [](const ::testing::TestParamInfo<BlendCase>& info) { return info.param.name; });

}  // namespace
