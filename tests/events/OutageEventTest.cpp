/*
 * Plays the game's own power outage in a headless match and checks the dark overlays from launch
 * to close. The controller raises the ending, the overlays switch to LightsOn a frame later, and
 * the outage closes the event after a short hold. Tests therefore note the dark floors first, end
 * the event, and call LightsComingOn straight afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/GameplaySession.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "events/EventMatchFixture.h"
#include "events/HotelEvent_Ctl.h"
#include "events/Outage.h"
#include "match/Gameplay_Ctl.h"

namespace {

class OutageEventTest : public EventMatchFixture {
protected:
    void SetUp() override {
        LoadEventMatch();
        StopSpawning();
        Launch(EventKind("Events/PowerOutage"));
        // The launch puts the outage object in place, so the search has to follow it. If the
        // assertion below fails, gtest skips the test body, and the tests can use the pointer
        // without a check.
        outage = engine.FindObjectOfType<Outage>();
        ASSERT_NE(outage, nullptr);
    }

    // Indices of the active overlays in rising order, so two results can be compared directly. A
    // floor whose lights are coming on still counts until its overlay is switched off.
    std::vector<int> DarkFloors() const {
        std::vector<int> dark;
        for (size_t i = 0; i < outage->darkRoomAnimators.size(); ++i) {
            if (outage->darkRoomAnimators[i]->gameObject().activeSelf()) {
                dark.push_back(static_cast<int>(i));
            }
        }
        return dark;
    }
    void StopTheEvent() {
        // The button rests after a hit, so each round waits for it again. The count reaching zero
        // is not yet the ending, which the last wait looks for.
        while (events().currentRequieredTaps() > 0) {
            ASSERT_TRUE(StepUntil([&] { return EventButtonReady(); }, 2.0f));
            events().ButtonPressed();
        }
        ASSERT_TRUE(StepUntil([&] { return !events().IsCountingDown(); }, 1.0f));
    }
    // The ending is raised at the end of a frame; the overlays take it up in the next.
    bool LightsComingOn(const std::vector<int>& floors) {
        Step();
        for (int floor : floors) {
            if (!outage->darkRoomAnimators[static_cast<size_t>(floor)]->IsInState("LightsOn")) {
                return false;
            }
        }
        // An empty list gives false, so a test cannot pass without any dark floor.
        return !floors.empty();
    }

    // Found by SetUp and owned by the engine; it can still be read after the event has closed.
    Outage* outage = nullptr;
};

TEST_F(OutageEventTest, ThreeDifferentFloorsGoDarkAndTheDarknessCreepsIn) {
    ASSERT_EQ(outage->darkRoomAnimators.size(), match().floors.size());
    EXPECT_EQ(DarkFloors().size(), 3u);
    engine::Animator& overlay =
        *outage->darkRoomAnimators[static_cast<size_t>(DarkFloors().front())];
    const auto& dark = *overlay.GetComponent<engine::SpriteRenderer>();
    StepSeconds(2.0f);
    // After two seconds the overlay is only part of the way; after four it stands at its full
    // 0.75.
    EXPECT_GT(dark.color().a, 0.3f);
    EXPECT_LT(dark.color().a, 0.5f);
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(dark.color().a, 0.75f);
}

TEST_F(OutageEventTest, TheLightsComeOnForSevenTenthsOfASecondAndAPauseHoldsThem) {
    StepSeconds(1.0f);
    std::vector<int> dark = DarkFloors();
    StopTheEvent();
    EXPECT_TRUE(LightsComingOn(dark));
    StepSeconds(0.3f);
    engine.time().SetTimeScale(0.0f);
    StepSeconds(5.0f);
    EXPECT_EQ(DarkFloors(), dark) << "the closing waits while paused";
    EXPECT_TRUE(events().currentEvent.valid());
    engine.time().SetTimeScale(1.0f);
    // 0.3 s before the pause and 0.33 s after it make 0.63 s, just short of 0.7; the next 0.1 s
    // goes past it.
    StepSeconds(0.33f);
    EXPECT_EQ(DarkFloors(), dark);
    StepSeconds(0.1f);
    EXPECT_TRUE(DarkFloors().empty());
    EXPECT_FALSE(events().currentEvent.valid());
    EXPECT_FALSE(outage->gameObject().activeSelf());
    EXPECT_EQ(match().currentGameplaySession.eventsStoppedBeforeTimer, 1);
}

TEST_F(OutageEventTest, OutOfTimeTheLightsComeOnTheSameWay) {
    std::vector<int> dark = DarkFloors();
    ASSERT_TRUE(StepUntil([&] { return !events().IsCountingDown(); }, 13.0f));
    EXPECT_TRUE(LightsComingOn(dark));
    // The hold of 0.7 s with a tenth to spare.
    ASSERT_TRUE(StepUntil([&] { return !events().currentEvent.valid(); }, 0.8f));
    EXPECT_TRUE(DarkFloors().empty());
    EXPECT_EQ(match().currentGameplaySession.eventsStoppedBeforeTimer, 0);
}

}  // namespace
