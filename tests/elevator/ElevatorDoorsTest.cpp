// Doors, the cabin's slots, unloading, boarding and the settling at door close, through
// whole frames of a real match.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/GameplaySession.h"
#include "elevator/ElevatorFixture.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "records/CharacterSO.h"

namespace {

using engine::Key;

// Helpers for telling apart the three states a guest passes through at the doors: queued, walking
// and riding.
class ElevatorDoorsTest : public ElevatorFixture {
protected:
    GameplaySession& session() { return match().currentGameplaySession; }

    // The floor lies on the smaller x side of the door and the cabin on the larger, so comparing a
    // guest's x with this tells which side it's on.
    float DoorX() const { return elevator().door->transform().position().x; }
    float X(const Character_Ctl& guest) const { return guest.transform().position().x; }

    bool IsWalking(const Character_Ctl& guest) const {
        // Holds guests on their way in as well as out. Entries are compared by address, and empty
        // ones simply don't match.
        const auto& moving = elevator().moving_characters;
        return std::find(moving.begin(), moving.end(), &guest) != moving.end();
    }

    // Holds up for exactly the frame that starts the doors shutting, then lets go.
    void TapToShut() {
        Hold(Key::UpArrow);
        // A fatal failure here leaves just this helper; the calling test carries on.
        ASSERT_TRUE(
            StepUntil([&] { return elevator().currentDoorState == DoorState::Closing; }, 1.0f));
        // Let go while the doors are still closing, so the cabin has no order to travel and opens
        // again where it stands.
        LetGo(Key::UpArrow);
    }
};

// The cabin's door and the floor's door are separate sprites that must show the same alpha in
// every frame: 0 is open, 1 is shut.
TEST_F(ElevatorDoorsTest, DoorsFadeInLockstepAtDoorSpeed) {
    Elevator_Ctl& cab = elevator();
    ASSERT_EQ(cab.currentDoorSpeed, 4.0f);
    ASSERT_NE(cab.doorSpriteR, nullptr);
    ASSERT_EQ(cab.floorDoorSpriteR, floor(1).floorDoorSprite);
    EXPECT_EQ(cab.doorSpriteR->color().a, 0.0f) << "the match starts with the doors open";
    EXPECT_EQ(cab.floorDoorSpriteR->color().a, 0.0f);

    TapToShut();
    const float dt = engine.fixedDeltaTime();
    struct Fade {
        DoorState during;
        DoorState after;
        float endAlpha;
    };
    // Closing comes first because TapToShut returns in that state. Opening follows without another
    // key press.
    for (const Fade& fade : {Fade{DoorState::Closing, DoorState::Closed, 1.0f},
                             Fade{DoorState::Opening, DoorState::Open, 0.0f}}) {
        if (fade.during == DoorState::Opening) {
            // The doors rest in Closed between the two fades, so the start of the opening has to
            // be waited for.
            ASSERT_TRUE(StepUntil([&] { return cab.currentDoorState == fade.during; }, 1.0f));
        }
        int frames = 0;
        // The limit of 120 frames ends the loop if the state never changes; the check after it
        // then fails.
        while (cab.currentDoorState == fade.during && frames < 120) {
            EXPECT_EQ(cab.doorSpriteR->color().a, cab.floorDoorSpriteR->color().a)
                << "frame " << frames;
            Step();
            ++frames;
        }
        EXPECT_EQ(cab.currentDoorState, fade.after);
        // At speed 4 a full fade takes 1 / 4 = 0.25 seconds. It ends on a whole frame, and its
        // first frame may have run before counting began, hence the margin of one and a half
        // frames.
        EXPECT_NEAR(frames * dt, 1.0f / cab.currentDoorSpeed, 1.5f * dt);
        EXPECT_EQ(cab.doorSpriteR->color().a, fade.endAlpha);
        EXPECT_EQ(cab.floorDoorSpriteR->color().a, fade.endAlpha);
    }
}

TEST_F(ElevatorDoorsTest, TapWhileOpenReopensAtTheSameFloorWithoutRating) {
    Board("Gambler", 1, 3);
    Elevator_Ctl& cab = elevator();
    // A marker value: rating the stop would overwrite it, so finding it unchanged afterwards shows
    // that no rating took place.
    cab.lastSnapMultiplayer = 2.0f;
    int stops = 0;
    int opens = 0;
    engine::Subscription a = cab.OnElevatorStop().Subscribe([&] { ++stops; });
    engine::Subscription b = cab.OnDoorOpen().Subscribe([&] { ++opens; });
    TapToShut();
    bool glided = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Remembers a glide seen in any frame, since asking once at the end would miss one
            // that was already over.
            glided = glided || cab.IsGliding();
            return cab.currentDoorState == DoorState::Open;
        },
        5.0f));
    EXPECT_FALSE(glided);
    EXPECT_EQ(cab.currentFloor, &floor(1));
    // The stop is announced although the cabin never moved, so listeners can't take it as proof of
    // a ride.
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(cab.lastSnapMultiplayer, 2.0f);
    EXPECT_EQ(session().perfectStopCount + session().goodStopCount, 0);

    Character_Ctl& next = SpawnGuest("Gambler", 1, 4);
    EXPECT_TRUE(StepUntil([&] { return IsRider(next); }, 20.0f)) << "boarding runs again";
}

// Slot positions are relative to the cabin: with three slots, x is -gap, 0 and +gap.
TEST_F(ElevatorDoorsTest, CabinSlotsAreCentredOnTheCabin) {
    const Elevator_Ctl& cab = elevator();
    ASSERT_EQ(cab.positions.size(), 3u);
    const float gap = cab.currentGapOfPositions;
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(cab.positions[k].position.x, gap * (k - 1.0f));
        EXPECT_FLOAT_EQ(cab.positions[k].position.y, -0.68f);
    }
    EXPECT_EQ(cab.elevatorEmptySpaces(), 3);
    // The list has a fixed entry for each slot even when nobody walks, so its size says nothing
    // about how many guests are moving.
    EXPECT_EQ(cab.moving_characters.size(), 3u);
}

// Slots 0, 1 and 2 hold riders for floors 2, 2 and 4. The first leaves and the others move up,
// giving second, third and empty.
TEST_F(ElevatorDoorsTest, CompactionRestartsTheUnloadingScan) {
    Character_Ctl& first = Board("Gambler", 1, 2);
    Character_Ctl& second = Board("Gambler", 1, 2);
    Character_Ctl& third = Board("Gambler", 1, 4);
    Elevator_Ctl& cab = elevator();
    ASSERT_EQ(cab.positions[0].character, &first);
    ASSERT_EQ(cab.positions[2].character, &third);

    RideTo(2);
    // The frame the doors opened: the first rider walks out and the others have moved up.
    EXPECT_EQ(cab.moving_characters[0], &first);
    // The second rider now stands in a slot the scan has already passed. Going on from slot 1
    // would meet the third rider, bound for floor 4, and the second would miss its floor.
    EXPECT_EQ(cab.positions[0].character, &second);
    EXPECT_EQ(cab.positions[1].character, &third);
    EXPECT_EQ(cab.positions[2].character, nullptr);
    // The slot is free as soon as the rider starts to walk out, not when it has left the cabin.
    EXPECT_EQ(cab.elevatorEmptySpaces(), 1);
    // Moving up changes the slot at once but the place gradually: the rider gets a new target in
    // world space, worked out from the cabin's local slot position.
    EXPECT_EQ(third.destinationPos.x, cab.transform().TransformPoint(cab.positions[1].position).x);

    // The scan starts over from slot 0, so the second rider, now in slot 0, also leaves.
    ASSERT_TRUE(StepUntil([&] { return cab.moving_characters[0] == &second; }, 20.0f));
    EXPECT_EQ(first.currentFloor, &floor(2)) << "one at a time: the first got out first";
    ASSERT_TRUE(StepUntil([&] { return second.currentFloor == &floor(2); }, 20.0f));
    EXPECT_EQ(cab.positions[0].character, &third);
    EXPECT_TRUE(IsRider(third));
    // Reaching the floor and being counted as delivered are separate steps, so the count is waited
    // for.
    ASSERT_TRUE(StepUntil([&] { return session().charactersDelivered == 2; }, 20.0f));
    EXPECT_EQ(session().charactersDeliveredFloor2, 2);
}

struct SettleCase {
    bool pastTheDoor;
    const char* what;
};

class DoorCloseSettlingTest : public ElevatorDoorsTest,
                              public ::testing::WithParamInterface<SettleCase> {};

// The doors can start to shut while a guest is walking in. Past the door it becomes a rider at
// once; short of it, it gives up its slot and goes back to the head of the queue.
TEST_P(DoorCloseSettlingTest, BoardingGuestIsSettledByWhichSideOfTheDoorItIsOn) {
    const SettleCase& c = GetParam();
    Character_Ctl& boarding = SpawnGuest("Gambler", 1, 3);
    Character_Ctl& behind = SpawnGuest("Gambler", 1, 3);
    ASSERT_TRUE(StepUntil([&] { return IsWalking(boarding); }, 10.0f));
    // The 0.1 margin keeps the guest short of the door during the frames TapToShut still needs.
    ASSERT_TRUE(StepUntil(
        [&] { return c.pastTheDoor ? X(boarding) > DoorX() : X(boarding) < DoorX() - 0.1f; },
        10.0f));
    ASSERT_TRUE(IsWalking(boarding));
    // The queue has already moved up behind the boarding guest, so sending it back means making
    // room at the head again.
    ASSERT_EQ(floor(1).positions[0].character, &behind);

    TapToShut();
    Elevator_Ctl& cab = elevator();
    EXPECT_FALSE(IsWalking(boarding));
    if (c.pastTheDoor) {
        EXPECT_TRUE(IsRider(boarding));
        EXPECT_TRUE(boarding.gotIntoElevator);
        // Being a child of the cabin is what carries the guest along when the cabin moves.
        EXPECT_EQ(boarding.gameObject().parent(), &cab.gameObject());
        EXPECT_EQ(floor(1).positions[0].character, &behind);
        EXPECT_EQ(cab.elevatorEmptySpaces(), 2);
    } else {
        EXPECT_FALSE(cab.HasCharacterOnPosition(boarding));
        EXPECT_EQ(floor(1).positions[0].character, &boarding) << "back at the head";
        EXPECT_EQ(floor(1).positions[1].character, &behind) << "the queue is pushed back";
        // It isn't put back on the spot: its queue place becomes the target it walks to.
        EXPECT_EQ(boarding.destinationPos.x, floor(1).positions[0].position.x);
        EXPECT_EQ(boarding.gameObject().parent(), &floor(1).gameObject());
        EXPECT_EQ(cab.elevatorEmptySpaces(), 3);
        EXPECT_FALSE(boarding.gotIntoElevator);
    }
    ASSERT_TRUE(StepUntil([&] { return cab.currentDoorState == DoorState::Open; }, 5.0f));
    EXPECT_TRUE(StepUntil([&] { return IsRider(boarding) && IsRider(behind); }, 20.0f))
        << "both board once the doors open again";
}

INSTANTIATE_TEST_SUITE_P(Sides, DoorCloseSettlingTest,
                         ::testing::Values(SettleCase{true, "past the door"},
                                           SettleCase{false, "short of the door"}));

// The rider had given up its slot to walk out. Since it's still on the cabin side when the doors
// shut, it gets a slot back and keeps its destination, so the next opening at floor 2 lets it out.
TEST_F(ElevatorDoorsTest, LeavingGuestStillInsideRidesOnAndLeavesNextTime) {
    Character_Ctl& rider = Board("Gambler", 1, 2);
    RideTo(2);
    Elevator_Ctl& cab = elevator();
    ASSERT_EQ(cab.moving_characters[0], &rider);
    ASSERT_GT(X(rider), DoorX());

    TapToShut();
    EXPECT_TRUE(IsRider(rider)) << "still inside: it stays aboard";
    EXPECT_EQ(rider.gameObject().parent(), &cab.gameObject());
    ASSERT_TRUE(StepUntil([&] { return cab.currentDoorState == DoorState::Closed; }, 2.0f));
    EXPECT_EQ(rider.destinationFloor, &floor(2));
    // Starting to leave is not a delivery; nothing is counted until the guest has really got out.
    EXPECT_EQ(session().charactersDelivered, 0);

    ASSERT_TRUE(StepUntil([&] { return cab.currentDoorState == DoorState::Open; }, 5.0f));
    ASSERT_TRUE(StepUntil([&] { return session().charactersDelivered == 1; }, 20.0f));
    EXPECT_EQ(session().charactersDeliveredFloor2, 1);
}

TEST_F(ElevatorDoorsTest, LeavingGuestOutsideFinishesLeaving) {
    Character_Ctl& rider = Board("Gambler", 1, 2);
    RideTo(2);
    // Waits until the guest is clearly outside but, as the next check confirms, not yet done
    // walking.
    ASSERT_TRUE(StepUntil([&] { return X(rider) < DoorX() - 0.05f; }, 10.0f));
    ASSERT_EQ(elevator().moving_characters[0], &rider);
    TapToShut();
    EXPECT_FALSE(elevator().HasCharacterOnPosition(rider));
    EXPECT_FALSE(IsInQueue(rider, 2)) << "a guest at its own floor does not queue again";
    EXPECT_EQ(rider.currentFloor, &floor(2));
    // The delivery still counts, though the doors began to shut before the guest had finished
    // leaving.
    EXPECT_TRUE(StepUntil([&] { return session().charactersDelivered == 1; }, 20.0f));
}

// One rider aboard leaves 3 - 1 = 2 free slots, enough for a two-slot guest; two riders leave 1,
// which isn't.
struct TwoSlotCase {
    int ridersAboard;
    bool boards;
};

class TwoSlotBoardingTest : public ElevatorDoorsTest,
                            public ::testing::WithParamInterface<TwoSlotCase> {};

TEST_P(TwoSlotBoardingTest, TwoSlotGuestBoardsOnlyWhenTwoSlotsAreFree) {
    const TwoSlotCase& c = GetParam();
    for (int i = 0; i < c.ridersAboard; ++i) {
        Board("Gambler", 1, 4);
    }
    Character_Ctl& couple = SpawnGuest("Newlyweds", 1, 3);
    Character_Ctl& behind = SpawnGuest("Gambler", 1, 3);
    ASSERT_EQ(couple.positions, 2);
    const Elevator_Ctl& cab = elevator();
    if (c.boards) {
        ASSERT_TRUE(StepUntil([&] { return IsRider(couple); }, 20.0f));
    }
    // A refusal gives no event to wait for, so the match simply runs on. It also gives the guest
    // behind time to board if it wrongly could.
    StepSeconds(3.0f);
    if (c.boards) {
        EXPECT_EQ(cab.positions[1].character, &couple);
        EXPECT_EQ(cab.positions[2].character, &couple);
        // The middle of slots 1 and 2, which lie at 0 and +gap, so half a gap to the right of the
        // cabin's centre.
        engine::Vec3 between =
            cab.positions[1].position + engine::Vec3{cab.currentGapOfPositions * 0.5f, 0, 0};
        EXPECT_FLOAT_EQ(X(couple), cab.transform().TransformPoint(between).x)
            << "a two-slot guest stands between its slots";
        EXPECT_EQ(cab.elevatorEmptySpaces(), 0);
    } else {
        EXPECT_FALSE(cab.HasCharacterOnPosition(couple));
        EXPECT_EQ(floor(1).positions[0].character, &couple);
        // A two-slot guest takes two places in the queue as well.
        EXPECT_EQ(floor(1).positions[1].character, &couple);
        EXPECT_EQ(cab.GetNumberOfFreePositions(), 1);
    }
    // Matters most when the couple is refused: the one free slot would fit this Gambler, but the
    // head of the queue blocks it.
    EXPECT_TRUE(IsInQueue(behind, 1)) << "the guest behind never goes first";
    EXPECT_FALSE(cab.HasCharacterOnPosition(behind));
}

INSTANTIATE_TEST_SUITE_P(FreeSlots, TwoSlotBoardingTest,
                         ::testing::Values(TwoSlotCase{1, true}, TwoSlotCase{2, false}));

TEST_F(ElevatorDoorsTest, GuestWithoutDestinationLeavesAtTheFirstOtherFloor) {
    Character_Ctl& wanderer = Board("Gambler", 1, std::nullopt);
    TapToShut();
    ASSERT_TRUE(StepUntil([&] { return elevator().currentDoorState == DoorState::Open; }, 5.0f));
    // Some frames with the doors open, so that unloading has had its chance to pick this rider.
    Step(10);
    EXPECT_TRUE(IsRider(wanderer)) << "it does not leave at its own floor";
    EXPECT_EQ(wanderer.destinationFloor, nullptr);

    RideTo(3);
    // The floor becomes its destination when it starts to leave there, so the delivery is counted
    // like that of other guests.
    EXPECT_EQ(wanderer.destinationFloor, &floor(3));
    EXPECT_EQ(elevator().moving_characters[0], &wanderer);
    ASSERT_TRUE(StepUntil([&] { return session().charactersDelivered == 1; }, 20.0f));
    EXPECT_EQ(session().charactersDeliveredFloor3, 1);
}

// The floor was lent for leaving. Caught inside by the doors, the rider must be without a
// destination again, unlike a guest whose own destination stays with it.
TEST_F(ElevatorDoorsTest, RiderWithoutDestinationForgetsTheFloorItWasGivenWhenTheDoorsShut) {
    Character_Ctl& wanderer = Board("Gambler", 1, std::nullopt);
    RideTo(3);
    ASSERT_EQ(wanderer.destinationFloor, &floor(3));
    TapToShut();
    ASSERT_TRUE(IsRider(wanderer));
    ASSERT_TRUE(StepUntil([&] { return elevator().currentDoorState == DoorState::Closed; }, 2));
    EXPECT_EQ(wanderer.destinationFloor, nullptr);
}

// The guest waits at floor 2 and holds no cabin slot. The lookup then answers with the zero vector
// and writes exactly one log line.
TEST_F(ElevatorDoorsTest, StandingPlaceOfAGuestWithoutSlotWarns) {
    Character_Ctl& waiting = SpawnGuest("Gambler", 2, 3);
    size_t linesBefore = logLines().size();
    EXPECT_EQ(elevator().GetCharacterPosition(waiting), engine::Vec3::Zero());
    ASSERT_EQ(logLines().size(), linesBefore + 1);
    // Matches the logged text as it's written, spelling included, so changing the message means
    // changing this too.
    EXPECT_NE(logLines().back().find("Error, characted has not position"), std::string::npos);
}

TEST_F(ElevatorDoorsTest, StatusIconShowsWhileItsGuestRides) {
    Character_Ctl& hauler = Board("Hauler", 1, 2);
    const engine::Sprite* icon = hauler.character->elevatorStatusSprite;
    ASSERT_NE(icon, nullptr);
    const auto& holders = elevator().statusIcons;
    ASSERT_FALSE(holders.empty());
    // Counts holders that are both switched on and carrying this guest's sprite, so a holder
    // showing something else doesn't pass.
    auto showing = [&] {
        return std::count_if(holders.begin(), holders.end(), [&](engine::SpriteRenderer* h) {
            return h->gameObject().activeSelf() && h->sprite() == icon;
        });
    };
    EXPECT_EQ(showing(), 1);
    // RideTo returns as the doors open, so the icon must go when the guest sets off, not when it's
    // delivered.
    RideTo(2);
    EXPECT_EQ(showing(), 0) << "hidden as its guest starts to leave";
}

}  // namespace
