/*
 * Plays through events, rides, crowding and boosters in a headless match and counts which sounds
 * reach the output. SetUp loads the sounds and attaches a HeardSounds before any match exists;
 * each test then loads its own match, after granting boosters if it needs them. Sounds are matched
 * by clip pointer through Count, and most tests compare the count before and after a moment in
 * play. Many counts are taken again later, so that a sound played once too often shows up too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "audio/GameSounds.h"
#include "audio/HeardSounds.h"
#include "audio/InGameAudioManager.h"
#include "common/GameplaySession.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/audio/AudioSource.h"
#include "events/EventMatchFixture.h"
#include "events/HotelEvent_Ctl.h"
#include "events/Thief.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "match/Boosters_Ctl.h"
#include "match/Gameplay_Ctl.h"

namespace {

using Effect = GameSounds::Effect;

// The sounds of a real headless match at the moments they belong to, as an output hears
// them: the thief's, the event button's, the scientist's flips, the stop ratings, coins, the
// siren and the clean-floor sweep.
class MatchSoundsTest : public EventMatchFixture {
protected:
    // The output has to listen before the match loads, or sounds that start with the match, such
    // as the ambience, would be missing from the list. Loading is left to the tests because some
    // must call GiveBoosters first.
    void SetUp() override {
        LoadSounds();
        heard.Listen(engine);
    }

    // The assertion macros need a function returning void, and a fatal failure here ends only this
    // helper. That is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void Load() {
        ASSERT_NO_FATAL_FAILURE(LoadEventMatch());
        StopSpawning();
    }

    int Count(Effect effect) const { return heard.Count(sounds()->Get(effect)); }
    GameplaySession& session() const { return match().currentGameplaySession; }

    // Waits until the event button is out, then taps it.
    void HitEventButton() {
        ASSERT_TRUE(StepUntil([&] { return EventButtonReady(); }, 5.0f));
        TapEventButton();
        // Lets the match take one step after the tap, before the caller counts its sound.
        Step();
    }
    bool EventOpen() const { return events().currentEvent.valid(); }
    // In the cabin and no longer walking in.
    bool IsRider(const Character_Ctl& guest) const {
        // A guest can already hold a place in the cabin while still listed as moving, so both
        // conditions are checked.
        const std::vector<Character_Ctl*>& moving = elevator().moving_characters;
        return elevator().HasCharacterOnPosition(guest) &&
               std::find(moving.begin(), moving.end(), &guest) == moving.end();
    }

    HeardSounds heard;
};

TEST_F(MatchSoundsTest, TheThiefSoundsItsSirenEachRobberyAndTheBeating) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // Keeps guests from getting in or out, so the two spawned below stay in the queue for the
    // thief.
    elevator().StopCoroutine(elevator().charsGetOutInEnumerator);
    HotelEventSO kind = MakeKind("Events/Thief", 60.0f, 2);
    Launch(kind);
    Thief* thief = engine.FindObjectOfType<Thief>();
    ASSERT_NE(thief, nullptr);
    ASSERT_NE(thief->currentFloor, nullptr);
    EXPECT_EQ(Count(Effect::ThiefIntro), 1) << "the siren as the thief comes in";
    EXPECT_EQ(heard.ChannelOf(sounds()->Get(Effect::ThiefIntro)), "SndFx");

    // Two guests at the head of a queue of seven places: five places are passed, two robbed.
    const int home = thief->currentFloor->floorNumber;
    // The destination must differ from the floor the guests stand on: from floor 3 they want to go
    // to 5, but from floor 5 they want to go to 4.
    std::vector<Character_Ctl*> queue = {&SpawnGuest("Gambler", home, home == 5 ? 4 : 5),
                                         &SpawnGuest("Gambler", home, home == 5 ? 4 : 5)};
    EXPECT_EQ(Count(Effect::ThiefSteal), 0);
    ASSERT_TRUE(StepUntil(
        [&] {
            return std::all_of(queue.begin(), queue.end(),
                               [](const Character_Ctl* g) { return g->robbed; });
        },
        20.0f));
    // Waits until the thief has left the floor, so that he has passed the empty places too. A
    // sound at any of those would push the count above 2.
    ASSERT_TRUE(StepUntil([&] { return thief->currentFloor != &floor(home); }, 20.0f));
    EXPECT_EQ(Count(Effect::ThiefSteal), 2) << "a robbery sounds only where a guest is robbed";

    ASSERT_NO_FATAL_FAILURE(HitEventButton());
    EXPECT_EQ(Count(Effect::EventButton), 1) << "the thief's button sound on the first hit";
    EXPECT_EQ(Count(Effect::ThiefHit), 0);
    ASSERT_NO_FATAL_FAILURE(HitEventButton());
    EXPECT_EQ(Count(Effect::EventButton), 2) << "and on the last";
    ASSERT_TRUE(StepUntil([&] { return Count(Effect::ThiefIntro) == 2; }, 2.0f))
        << "the siren again as the policeman comes in";
    ASSERT_TRUE(StepUntil([&] { return Count(Effect::ThiefHit) == 1; }, 20.0f)) << "the beating";
    // Runs the event to its end and counts again, so a second beating or a late robbery would be
    // noticed.
    ASSERT_TRUE(StepUntil([&] { return !EventOpen(); }, 30.0f));
    EXPECT_EQ(Count(Effect::ThiefHit), 1);
    EXPECT_EQ(Count(Effect::ThiefSteal), 2);
}

TEST_F(MatchSoundsTest, HitsOnTheEventButtonAreSilentUntilTheMatchsFirstThief) {
    ASSERT_NO_FATAL_FAILURE(Load());
    HotelEventSO sucker = MakeKind("Events/CoinSucker", 60.0f, 2);
    Launch(sucker);
    ASSERT_NO_FATAL_FAILURE(HitEventButton());
    ASSERT_NO_FATAL_FAILURE(HitEventButton());
    ASSERT_TRUE(StepUntil([&] { return !EventOpen(); }, 30.0f));
    // Shows that the two taps really landed and ended the event early. The zero below therefore
    // means silence and not missed taps.
    EXPECT_EQ(session().eventsStoppedBeforeTimer, 1);
    EXPECT_EQ(Count(Effect::EventButton), 0);

    // This thief is made with 1 as the last argument and goes after a single hit, where the kinds
    // made with 2 take two.
    HotelEventSO thief = MakeKind("Events/Thief", 60.0f, 1);
    Launch(thief);
    ASSERT_NO_FATAL_FAILURE(HitEventButton());
    EXPECT_EQ(Count(Effect::EventButton), 1);
    ASSERT_TRUE(StepUntil([&] { return !EventOpen(); }, 30.0f));

    // The button keeps the thief's sound for the rest of the match.
    Launch(sucker);
    ASSERT_NO_FATAL_FAILURE(HitEventButton());
    EXPECT_EQ(Count(Effect::EventButton), 2);
    EXPECT_EQ(heard.ChannelOf(sounds()->Get(Effect::EventButton)), "SndFx");
}

TEST_F(MatchSoundsTest, ScientistsBoardingAndLeavingFlipTheControlsWithTheirTwoSounds) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // Two Scientists board at the bottom floor, where the elevator waits open: an odd number
    // aboard flips the controls, an even number turns them back, so the pair rides normally.
    Character_Ctl& first = SpawnGuest("Scientist", 1, 3);
    Character_Ctl& second = SpawnGuest("Scientist", 1, 3);
    // Flip2 sounds only when the second Scientist is aboard, so waiting for it covers both
    // boardings.
    ASSERT_TRUE(StepUntil([&] { return Count(Effect::Flip2) == 1; }, 10.0f));
    EXPECT_EQ(Count(Effect::Flip1), 1);
    EXPECT_TRUE(elevator().HasCharacterOnPosition(first));
    EXPECT_TRUE(elevator().HasCharacterOnPosition(second));

    ASSERT_NO_FATAL_FAILURE(RideTo(3));
    ASSERT_TRUE(StepUntil([&] { return Count(Effect::Flip2) == 2; }, 10.0f))
        << "the last one out turns the controls back";
    EXPECT_EQ(Count(Effect::Flip1), 2) << "the first one out leaves one aboard";
    // The counts alone do not show the order, so the flips are picked from the list as they were
    // heard. The number aboard goes 0 to 1 (Flip1), 1 to 2 (Flip2), 2 to 1 (Flip1) and 1 to 0
    // (Flip2).
    std::vector<const engine::AudioClip*> flips;
    for (const HeardSounds::Heard& h : heard.heard()) {
        if (h.clip == sounds()->Get(Effect::Flip1) || h.clip == sounds()->Get(Effect::Flip2)) {
            flips.push_back(h.clip);
        }
    }
    EXPECT_EQ(flips, (std::vector<const engine::AudioClip*>{
                         sounds()->Get(Effect::Flip1), sounds()->Get(Effect::Flip2),
                         sounds()->Get(Effect::Flip1), sounds()->Get(Effect::Flip2)}));
}

TEST_F(MatchSoundsTest, AStopSoundsItsRatingAndEveryPaidGuestItsCoins) {
    ASSERT_NO_FATAL_FAILURE(Load());
    std::vector<Character_Ctl*> riders = {&SpawnGuest("Gambler", 1, 3),
                                          &SpawnGuest("Gambler", 1, 3)};
    // Both must have finished walking in before the ride, so that they get out at the same stop
    // and earn one rating together.
    ASSERT_TRUE(StepUntil([&] { return IsRider(*riders[0]) && IsRider(*riders[1]); }, 10.0f));
    EXPECT_EQ(Count(Effect::Perfect) + Count(Effect::Good) + Count(Effect::Meh), 0);

    ASSERT_NO_FATAL_FAILURE(RideTo(3));
    // The test does not fix which rating the stop earns. Perfect and Good must agree with the
    // session's own counters, and the three together must make one, so if both counters are 0 the
    // sound has to be Meh.
    EXPECT_EQ(Count(Effect::Perfect), session().perfectStopCount);
    EXPECT_EQ(Count(Effect::Good), session().goodStopCount);
    EXPECT_EQ(Count(Effect::Perfect) + Count(Effect::Good) + Count(Effect::Meh), 1)
        << "one rating for the one stop where someone gets out";
    EXPECT_EQ(Count(Effect::Coins), 0) << "coins come when a guest is paid";
    ASSERT_TRUE(StepUntil([&] { return session().charactersDelivered == 2; }, 10.0f));
    EXPECT_EQ(Count(Effect::Coins), 2);
    EXPECT_EQ(heard.ChannelOf(sounds()->Get(Effect::Coins)), "SndFx");
}

TEST_F(MatchSoundsTest, TheSirenWailsOnceAsAFloorFillsUp) {
    ASSERT_NO_FATAL_FAILURE(Load());
    elevator().StopCoroutine(elevator().charsGetOutInEnumerator);
    // Stops one guest short of the limit. If sirenFreeIndex were 5, four guests would arrive here
    // in silence and the fifth, spawned below, would set off the siren.
    for (int i = 0; i < Floor_Ctl::sirenFreeIndex - 1; ++i) {
        SpawnGuest("Gambler", 2, 4);
    }
    EXPECT_EQ(Count(Effect::Siren), 0);
    SpawnGuest("Gambler", 2, 4);
    EXPECT_EQ(Count(Effect::Siren), 1);
    SpawnGuest("Gambler", 2, 4);
    StepSeconds(1.0f);
    EXPECT_EQ(Count(Effect::Siren), 1) << "not again while it shows";
    EXPECT_EQ(heard.ChannelOf(sounds()->Get(Effect::Siren)), "SndFx");
}

TEST_F(MatchSoundsTest, TheCleanFloorSweepSoundsForEachGuestItSweepsAway) {
    // Must come before Load, as the match is to start with the booster in hand.
    GiveBoosters(0, 1);
    ASSERT_NO_FATAL_FAILURE(Load());
    elevator().StopCoroutine(elevator().charsGetOutInEnumerator);
    for (int i = 0; i < 3; ++i) {
        SpawnGuest("Gambler", 4, 2);
    }
    StepSeconds(3.0f);
    boosters().UseCleanFloor();
    ASSERT_TRUE(StepUntil([&] { return Count(Effect::Sweep) == 3; }, 3.0f));
    // Two more seconds with nobody left to sweep, in which the count must stay at three.
    StepSeconds(2.0f);
    EXPECT_EQ(Count(Effect::Sweep), 3);
    EXPECT_EQ(heard.ChannelOf(sounds()->Get(Effect::Sweep)), "SndFx");
}

// Everything a match plays goes through a channel, so that the switches reach it.
TEST_F(MatchSoundsTest, EverySoundOfABusyMatchPlaysOnAChannel) {
    GiveBoosters(1, 1);
    // Loads the match directly instead of through Load, which would stop the spawning; here guests
    // should keep coming to make the match busy.
    ASSERT_NO_FATAL_FAILURE(LoadEventMatch());
    Launch(MakeKind("Events/Thief", 20.0f, 5));
    StepSeconds(25.0f);
    boosters().UseCleanFloor();
    boosters().UseStopSpawnBuilding();
    StepSeconds(20.0f);
    match().GameOver(nullptr);
    StepSeconds(3.0f);
    // Makes sure the list is worth checking. Without these counts the loop over the channels would
    // also pass on an empty list.
    for (Effect effect :
         {Effect::HotelAmbience, Effect::ThiefIntro, Effect::Sweep, Effect::GameOver}) {
        EXPECT_GT(Count(effect), 0) << GameSounds::PathOf(effect);
    }
    EXPECT_GT(heard.Count(sounds()->Get(GameSounds::Music::Gameplay)), 0);
    // A sound played without a group has an empty channel name and fails here.
    for (const HeardSounds::Heard& h : heard.heard()) {
        EXPECT_TRUE(h.channel == "SndFx" || h.channel == "Music") << h.channel;
    }
}

}  // namespace
