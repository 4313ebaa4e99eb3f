/*
 * Follows the thief through a headless match: he robs waiting guests floor by floor, and the
 * event's ending decides whether a policeman catches him or he walks out. The event stays open
 * after the countdown stops, until that last scene is over and the thief's object goes back to the
 * pool. The tests launch a record with their own time and hits, then step frames and read the
 * thief's objects, animator flags and floor. Because the pool hands the same object out again, a
 * pointer to the thief serves for later launches too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/GameplaySession.h"
#include "common/PoolManager.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "events/EventMatchFixture.h"
#include "events/HotelEvent_Ctl.h"
#include "events/Thief.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "match/Gameplay_Ctl.h"

namespace {

constexpr const char* thiefTemplate = "Events/Thief";

class ThiefEventTest : public EventMatchFixture {
protected:
    void SetUp() override {
        LoadEventMatch();
        StopSpawning();
        // The elevator waits open at the bottom floor: no boarding there until it comes
        // back, so that the queues stay as the test builds them.
        elevator().StopCoroutine(elevator().charsGetOutInEnumerator);
    }

    GameplaySession& session() const { return match().currentGameplaySession; }
    Thief* RunningThief() const { return engine.FindObjectOfType<Thief>(); }
    bool ElevatorTriggerOn() const {
        return elevator().gameObject().GetComponentInParent<engine::BoxCollider2D>()->enabled();
    }
    // In the cabin and no longer walking in.
    bool IsRider(const Character_Ctl& guest) const {
        // A guest already holds a position in the cabin while still walking to it, so the list of
        // moving guests has to be checked as well.
        const std::vector<Character_Ctl*>& moving = elevator().moving_characters;
        return elevator().HasCharacterOnPosition(guest) &&
               std::find(moving.begin(), moving.end(), &guest) == moving.end();
    }
    // Signed: positive when the first object stands to the right of the second.
    static float HorizontalGap(const engine::GameObject& a, const engine::GameObject& b) {
        return a.transform().position().x - b.transform().position().x;
    }
};

// One thief event from the launch to the close, then a second, faster thief who walks every
// floor, then the delivery of the robbed guests.
TEST_F(ThiefEventTest, RobsTheQueueIsCaughtByThePoliceAndRobbedGuestsPayNothing) {
    HotelEventSO kind = MakeKind(thiefTemplate, 60.0f, 3);
    Launch(kind);
    Thief* thief = RunningThief();
    ASSERT_NE(thief, nullptr);
    ASSERT_NE(thief->currentFloor, nullptr);
    // Kept as a reference to the floor itself, because currentFloor changes as the thief walks on.
    Floor_Ctl& robbedFloor = *thief->currentFloor;
    const int home = robbedFloor.floorNumber;
    // A neighbouring floor, so the later ride is short: from 5 down to 4, otherwise one up, such
    // as 2 to 3.
    const int destination = home == 5 ? 4 : home + 1;
    std::vector<Character_Ctl*> queue;
    for (int i = 0; i < 3; ++i) {
        queue.push_back(&SpawnGuest("Gambler", home, destination));
    }

    // The event must not be stopped before all three are robbed, since the later checks on payment
    // and on the second thief rely on it.
    ASSERT_TRUE(StepUntil(
        [&] {
            for (Character_Ctl* guest : queue) {
                if (!guest->robbed) {
                    return false;
                }
            }
            return true;
        },
        20.0f));
    for (Character_Ctl* guest : queue) {
        EXPECT_TRUE(guest->statusSpriteR->enabled());
        EXPECT_EQ(guest->statusSpriteR->sprite(), thief->robbedSprite);
    }

    // Stopped in time: the policeman comes.
    for (int hit = 0; hit < 3; ++hit) {
        ASSERT_TRUE(StepUntil([&] { return EventButtonReady(); }, 2.0f));
        events().ButtonPressed();
    }
    ASSERT_TRUE(StepUntil([&] { return thief->policeManGO->activeSelf(); }, 1.0f));
    // The gap at the end of the last two frames before the catch: the policeman checks it
    // before he steps, so he catches the thief in the frame after he came within reach.
    float gap = std::abs(HorizontalGap(*thief->thiefGO, *thief->policeManGO));
    float earlierGap = gap;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Returning before the update leaves gap at the end of the frame before the catch and
            // earlierGap one frame further back.
            if (thief->thiefAC->GetBool("Hitting")) {
                return true;
            }
            earlierGap = gap;
            gap = std::abs(HorizontalGap(*thief->thiefGO, *thief->policeManGO));
            return false;
        },
        10.0f));
    // The most the two can close in on each other within one frame, when both walk towards each
    // other.
    const float frameOfSteps = (thief->policeSpeed + thief->thiefSpeed) * engine.fixedDeltaTime();
    // Had the thief been within reach two frames back, the policeman would have caught him one
    // frame sooner.
    EXPECT_GT(earlierGap, Thief::catchDistance) << "not caught a frame too early";
    EXPECT_LE(gap, Thief::catchDistance + frameOfSteps) << "nor a frame too late";
    // The signed gap also fixes the side: a thief on the left would give a negative value.
    EXPECT_NEAR(HorizontalGap(*thief->thiefGO, *thief->policeManGO), Thief::catchDistance, 1e-4f)
        << "the thief is held right of the policeman";
    EXPECT_TRUE(thief->policeAC->GetBool("Hitting"));

    ASSERT_TRUE(StepUntil([&] { return !events().currentEvent.valid(); }, 20.0f));
    EXPECT_EQ(thief->policeManGO->transform().position(), robbedFloor.entryPoint->position())
        << "dragged out at the floor's entry";
    EXPECT_FALSE(thief->gameObject().activeSelf()) << "back in the pool";
    EXPECT_FALSE(ElevatorTriggerOn());
    EXPECT_EQ(session().eventsStoppedBeforeTimer, 1);

    // A second thief, quick on his feet, walks every floor and skips the robbed guests.
    Character_Ctl& newcomer = SpawnGuest("Gambler", home, destination);
    ASSERT_TRUE(StepUntil([&] { return newcomer.IsAtDestination(); }, 5.0f));
    // Set on the pooled object before the launch; this works only because the pool gives the same
    // thief back, as checked below.
    thief->thiefSpeed = 8.0f;
    thief->thiefTimeBetweenFloors = 0.1f;
    // Three hundred seconds are far more than the sixth of a minute-long waits could use up, so
    // the event can end here only because the floors have run out.
    HotelEventSO longKind = MakeKind(thiefTemplate, 300.0f, 3);
    Launch(longKind);
    ASSERT_EQ(RunningThief(), thief) << "the pool hands the same object out again";
    int stealingFramesOnRobbedFloor = 0;
    std::vector<Floor_Ctl*> walked;
    ASSERT_TRUE(StepUntil(
        [&] {
            // A floor is added only when it differs from the last one noted, so the many frames
            // spent on it count once. A return to an earlier floor would make the list longer than
            // the number of floors.
            if (thief->currentFloor != nullptr &&
                (walked.empty() || walked.back() != thief->currentFloor)) {
                walked.push_back(thief->currentFloor);
            }
            if (thief->currentFloor == &robbedFloor && thief->thiefAC->GetBool("Stealing")) {
                ++stealingFramesOnRobbedFloor;
            }
            return !events().currentEvent.valid();
        },
        60.0f));
    EXPECT_EQ(walked.size(), match().floors.size()) << "every floor once";
    EXPECT_TRUE(newcomer.robbed);
    // At sixty frames a second one robbery takes about 60 frames; robbing all four guests again
    // would take about 240.
    EXPECT_NEAR(stealingFramesOnRobbedFloor, 60, 2) << "one robbery of a second, not four";
    EXPECT_EQ(session().eventsStoppedBeforeTimer, 1) << "every floor walked: it ended by time";
    EXPECT_FALSE(ElevatorTriggerOn());
    EXPECT_FALSE(thief->gameObject().activeSelf());
    EXPECT_FALSE(thief->thiefGO->activeSelf());

    // The three robbed guests ride to their floor and pay nothing.
    int coins = session().totalCoins;
    // SetUp stopped the boarding at the bottom floor, where the elevator still stands. A trip to
    // floor 2 and back opens the doors there afresh.
    if (home == 1) {
        RideTo(2);
    }
    RideTo(home);
    ASSERT_TRUE(StepUntil(
        [&] {
            // Only the three robbed guests are waited for; the newcomer does not matter to the
            // payment.
            for (int i = 0; i < 3; ++i) {
                if (!IsRider(*queue[static_cast<size_t>(i)])) {
                    return false;
                }
            }
            return true;
        },
        20.0f));
    RideTo(destination);
    ASSERT_TRUE(StepUntil([&] { return session().charactersDelivered == 3; }, 20.0f));
    // Leaves time for a payment that would come a little after the delivery.
    StepSeconds(1.5f);
    EXPECT_EQ(session().totalCoins, coins);

    // Two events were launched by hand, so the third has to come from the match's own timer.
    EXPECT_TRUE(StepUntil([&] { return session().totalHotelEvents == 3; }, 61.0f))
        << "the second thief asked for the next event when it closed";
    EXPECT_TRUE(errors().empty());
}

TEST_F(ThiefEventTest, OutOfTimeTheThiefWalksOutAndTheMatchsEndAsksForNoNextEvent) {
    // One second is too short to leave the first floor, so the thief must walk out of the floor
    // where he began.
    Launch(MakeKind(thiefTemplate, 1.0f, 3));
    Thief* thief = RunningThief();
    ASSERT_NE(thief, nullptr);
    Floor_Ctl& walkedFloor = *thief->currentFloor;
    ASSERT_TRUE(StepUntil([&] { return !events().IsCountingDown(); }, 1.1f));
    EXPECT_FALSE(thief->policeManGO->activeSelf());
    EXPECT_EQ(thief->thiefArt->transform().localScale(), thief->artLookLeft);
    // The countdown is already over, but the event remains current until the thief has reached the
    // way out.
    ASSERT_TRUE(StepUntil([&] { return !events().currentEvent.valid(); }, 10.0f));
    EXPECT_NEAR(thief->thiefGO->transform().position().x, walkedFloor.entryPoint->position().x,
                Thief::arrivalDistance);
    EXPECT_EQ(session().eventsStoppedBeforeTimer, 0);

    // Game over in the middle of a second thief's walk: he walks out, nothing comes next.
    Launch(MakeKind(thiefTemplate, 60.0f, 3));
    // Puts the thief well into his walk, with most of the sixty seconds left, so that the match's
    // end is what stops him.
    StepSeconds(2.0f);
    match().GameOver(nullptr);
    EXPECT_FALSE(events().IsCountingDown());
    ASSERT_TRUE(StepUntil([&] { return !events().currentEvent.valid(); }, 5.0f));
    EXPECT_FALSE(thief->gameObject().activeSelf());
    // Both are the launches made by this test; none was added by the match.
    EXPECT_EQ(session().totalHotelEvents, 2);
    EXPECT_EQ(session().eventsStoppedBeforeTimer, 0);
}

TEST_F(ThiefEventTest, StoppedWhileHiddenBetweenFloorsTheThiefIsCaughtAtOnce) {
    // One hit is enough, so the event can be stopped within the short time the thief is hidden.
    Launch(MakeKind(thiefTemplate, 60.0f, 1));
    Thief* thief = RunningThief();
    ASSERT_NE(thief, nullptr);
    Floor_Ctl& left = *thief->currentFloor;
    ASSERT_TRUE(StepUntil([&] { return !thief->thiefGO->activeSelf(); }, 20.0f))
        << "the thief leaves the first floor";
    // While hidden he still belongs to the floor he has just left, and that is where the policeman
    // will appear.
    ASSERT_EQ(thief->currentFloor, &left);
    ASSERT_TRUE(StepUntil([&] { return EventButtonReady(); }, 2.0f));
    events().ButtonPressed();
    ASSERT_TRUE(StepUntil([&] { return thief->policeManGO->activeSelf(); }, 1.0f));
    // No frame is stepped after the policeman is first seen, so the catch must fall in the same
    // frame; there is no chase to wait for.
    EXPECT_TRUE(thief->thiefAC->GetBool("Hitting")) << "caught in the frame he came";
    EXPECT_EQ(thief->policeManGO->transform().position(), left.entryPoint->position());
    EXPECT_TRUE(thief->thiefGO->activeSelf()) << "shown for his beating";
    EXPECT_TRUE(StepUntil([&] { return !events().currentEvent.valid(); }, 20.0f));
}

}  // namespace
