/*
 * Runs coin sucker events in a headless match and checks how the event controller counts hits,
 * moves and rests its button, counts down and picks an ending. Each test starts from a running
 * match without new guests and launches its own record, except the last, which only draws button
 * places. Frames are then stepped by hand while the test reads the controller's state, the
 * elevator's trigger and the session's counters. Hits come as pointer taps, as the car driving
 * through the button, or as direct ButtonPressed calls where the way of hitting does not matter.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "common/GameplaySession.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "events/EventMatchFixture.h"
#include "events/HotelEventButton.h"
#include "events/HotelEvent_Ctl.h"
#include "match/Gameplay_Ctl.h"

namespace {

// The framework runs the coin sucker here: its object closes the event as soon as either
// ending is raised, so what the tests see is the controller's own doing.
constexpr const char* coinSucker = "Events/CoinSucker";

class HotelEventFrameworkTest : public EventMatchFixture {
protected:
    void SetUp() override {
        LoadEventMatch();
        StopSpawning();
    }

    // A reference into the running match, so every call sees the counters as they are now.
    GameplaySession& session() const { return match().currentGameplaySession; }
    bool ButtonShown() const {
        return events().hotelEventButtonContainerTransform->gameObject().activeSelf();
    }
    // The collider is searched from the elevator's object upwards. The tests expect it on from the
    // launch of an event until its end.
    bool ElevatorTriggerOn() const {
        return elevator().gameObject().GetComponentInParent<engine::BoxCollider2D>()->enabled();
    }
    float ButtonHeight() const { return events().hotelEventButtonContainerTransform->position().y; }
};

TEST_F(HotelEventFrameworkTest, TapsStopTheEventBeforeItsTimeAndEachMovesTheButton) {
    // Thirty seconds outlast the three waits of at most two seconds each, so only the hits can end
    // this event.
    HotelEventSO kind = MakeKind(coinSucker, 30.0f, 3);
    EXPECT_FALSE(ElevatorTriggerOn()) << "no event runs yet";
    Launch(kind);
    EXPECT_TRUE(ElevatorTriggerOn());
    EXPECT_TRUE(ButtonShown());
    ASSERT_NE(events().hotelEventButton->bubbleImage, nullptr);
    EXPECT_EQ(events().hotelEventButton->bubbleImage->sourceTemplate(), kind.tapImage);

    std::vector<int> places;
    for (int hit = 1; hit <= 3; ++hit) {
        ASSERT_TRUE(StepUntil([&] { return EventButtonReady(); }, 2.0f)) << "hit " << hit;
        // Read before the tap, because the next placing of the button overwrites the index.
        places.push_back(events().lastIndex());
        TapEventButton();
        Step();
        // Three hits count down as 2, 1, 0.
        EXPECT_EQ(events().currentRequieredTaps(), 3 - hit);
        if (hit < 3) {
            EXPECT_FALSE(ButtonShown()) << "the button pauses after a hit";
        }
    }
    // Only neighbours must differ; the third place may be the first one again.
    EXPECT_NE(places[0], places[1]);
    EXPECT_NE(places[1], places[2]);
    // One more frame after the last hit, so that the success is raised and the event's object can
    // close the event.
    Step();
    EXPECT_EQ(session().eventsStoppedBeforeTimer, 1);
    EXPECT_FALSE(events().currentEvent.valid()) << "the event's object closed it";
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(ElevatorTriggerOn());
}

TEST_F(HotelEventFrameworkTest, DrivingThroughTheButtonHitsItButNotWhileItPauses) {
    // Five hits and sixty seconds keep both endings out of reach while the car drives about.
    Launch(MakeKind(coinSucker, 60.0f, 5));
    ASSERT_TRUE(StepUntil([&] { return EventButtonReady(); }, 2.0f));
    EXPECT_EQ(events().currentRequieredTaps(), 5) << "standing at a floor touches no place";

    // Kept now, since the button stands elsewhere once it has been hit.
    float place = ButtonHeight();
    engine.input().QueueKey(engine::Key::UpArrow, true);
    ASSERT_TRUE(StepUntil([&] { return events().currentRequieredTaps() == 4; }, 10.0f));
    EXPECT_LT(std::abs(CarHeight() - place), 1.6f) << "hit where the button stood";
    // Straight back over the place the button has just left.
    engine.input().QueueKey(engine::Key::UpArrow, false);
    engine.input().QueueKey(engine::Key::DownArrow, true);
    // Ends when the car is a full unit below the old place or when the button is back, whichever
    // comes first, so the count below covers only the pause.
    ASSERT_TRUE(StepUntil([&] { return CarHeight() < place - 1.0f || ButtonShown(); }, 2.0f));
    EXPECT_EQ(events().currentRequieredTaps(), 4);
    engine.input().QueueKey(engine::Key::DownArrow, false);
}

// Success is tested first: a hit in the frame in which the time runs out still stops it.
struct LastFrameCase {
    const char* name;
    bool hitInLastFrame;
    // The expected eventsStoppedBeforeTimer: 1 when the hit wins, 0 when the time does.
    int stopped;
};

class LastFrameTest : public HotelEventFrameworkTest,
                      public ::testing::WithParamInterface<LastFrameCase> {};

TEST_P(LastFrameTest, TheEndingFollowsWhatIsLeftWhenTheTimeRunsOut) {
    // A single required hit, so one press is enough to turn the ending into a success.
    Launch(MakeKind(coinSucker, 30.0f, 1));
    Step();
    // Leaves exactly one frame of time: the next step brings it to zero, and the step after that
    // shows which ending was chosen.
    events().currentEventMaxTime = engine.fixedDeltaTime();
    Step();
    EXPECT_LE(events().currentEventMaxTime, 0.0f);
    EXPECT_TRUE(events().IsCountingDown()) << "the countdown notices at the frame's end";
    if (GetParam().hitInLastFrame) {
        // Pressed between the two steps, when the time is already used up but no ending has been
        // raised. The direct call does not depend on the button having grown.
        events().ButtonPressed();
    }
    Step();
    EXPECT_FALSE(events().IsCountingDown());
    EXPECT_EQ(session().eventsStoppedBeforeTimer, GetParam().stopped);
    EXPECT_FALSE(events().currentEvent.valid());
    EXPECT_FALSE(ElevatorTriggerOn());
}

// The last argument names each case after its record, giving test names that end in HitStopsIt and
// NoHitTimesOut.
INSTANTIATE_TEST_SUITE_P(HotelEvents, LastFrameTest,
                         ::testing::Values(LastFrameCase{"HitStopsIt", true, 1},
                                           LastFrameCase{"NoHitTimesOut", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HotelEventFrameworkTest, ATimedOutEventAsksForTheNextOne) {
    Launch(MakeKind(coinSucker, 2.0f, 3));
    ASSERT_TRUE(StepUntil([&] { return !events().currentEvent.valid(); }, 2.5f));
    EXPECT_EQ(session().eventsStoppedBeforeTimer, 0);
    EXPECT_FALSE(ButtonShown());
    // The launch by hand counted as the first event, so a total of 2 means the match launched
    // another by itself.
    EXPECT_TRUE(StepUntil([&] { return session().totalHotelEvents == 2; }, 61.0f))
        << "the match's event timer started again";
}

TEST_F(HotelEventFrameworkTest, ARecordThatAsksForNoHitEndsBySuccessAtOnce) {
    // The test steps no frame before its checks, so the success must already have been handled
    // when Launch returns.
    Launch(MakeKind(coinSucker, 30.0f, 0));
    EXPECT_EQ(session().eventsStoppedBeforeTimer, 1);
    EXPECT_FALSE(events().currentEvent.valid());
    EXPECT_FALSE(ButtonShown());
}

TEST_F(HotelEventFrameworkTest, GameOverEndsTheEventByTimeAndTheButtonTakesNoMoreHits) {
    Launch(MakeKind(coinSucker, 30.0f, 3));
    ASSERT_TRUE(StepUntil([&] { return EventButtonReady(); }, 2.0f));
    match().GameOver(nullptr);
    EXPECT_FALSE(events().currentEvent.valid());
    EXPECT_FALSE(events().IsCountingDown());
    EXPECT_FALSE(ElevatorTriggerOn());
    EXPECT_TRUE(ButtonShown()) << "the match's end leaves the button where it is";
    // The button is still shown, so this tap is aimed at a visible target; the count staying at 3
    // shows that the hit itself is refused.
    TapEventButton();
    Step();
    EXPECT_EQ(events().currentRequieredTaps(), 3);
    StepSeconds(5.0f);
    EXPECT_EQ(session().eventsStoppedBeforeTimer, 0);
    EXPECT_EQ(session().totalHotelEvents, 1);
}

TEST_F(HotelEventFrameworkTest, APauseFreezesTheCountdownAndThePauseBetweenHits) {
    Launch(MakeKind(coinSucker, 20.0f, 3));
    ASSERT_TRUE(StepUntil([&] { return EventButtonReady(); }, 2.0f));
    // One hit of three: the button goes into its pause while two hits are still missing, so the
    // event can later end only by time.
    events().ButtonPressed();
    Step();
    ASSERT_FALSE(ButtonShown());
    float left = events().currentEventMaxTime;

    engine.time().SetTimeScale(0.0f);
    // Thirty seconds of frames are more than the whole event of twenty, so a countdown that
    // ignored the time scale would run out here.
    StepSeconds(30.0f);
    EXPECT_FLOAT_EQ(events().currentEventMaxTime, left);
    EXPECT_FALSE(ButtonShown()) << "the pause after the hit stands still too";
    EXPECT_TRUE(events().IsCountingDown());

    engine.time().SetTimeScale(1.0f);
    EXPECT_TRUE(StepUntil([&] { return ButtonShown(); }, 1.05f));
    // The time left was read before the freeze, so it is an upper bound for what remains once the
    // button has come back.
    EXPECT_TRUE(StepUntil([&] { return !events().IsCountingDown(); }, left + 0.1f));
    EXPECT_EQ(session().eventsStoppedBeforeTimer, 0);
}

TEST_F(HotelEventFrameworkTest, TwoPlacesInARowAlwaysDiffer) {
    ASSERT_GE(events().buttonPositions.size(), 2u);
    std::set<int> used;
    int last = events().lastIndex();
    // -1 stands for no place chosen yet, so the first draw may give any index.
    EXPECT_EQ(last, -1);
    for (int i = 0; i < 200; ++i) {
        events().PlaceButtonOnRandomPos();
        int place = events().lastIndex();
        EXPECT_NE(place, last);
        EXPECT_EQ(events().hotelEventButtonContainerTransform->position(),
                  events().buttonPositions[static_cast<size_t>(place)]->position());
        used.insert(place);
        last = place;
    }
    // Two hundred draws are plenty to reach each place, so one that is never chosen shows up as a
    // smaller set.
    EXPECT_EQ(used.size(), events().buttonPositions.size());
}

}  // namespace
