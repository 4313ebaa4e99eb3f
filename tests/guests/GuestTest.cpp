/*
 * Runs single guests through whole frames of a loaded match and checks what they leave behind:
 * pay, effects, session counters, sorting orders and the state of a reused object. The fixture
 * loads the match and stops spawning, so the guests under test are those a test spawns itself. A
 * test sets up its guest, steps until a condition holds, and then reads the guest, its floor, the
 * pool and the current gameplay session. Scores, bonuses and multipliers have to be set before the
 * delivery starts, because the pay is worked out from them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/PoolManager.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "match/MatchFixture.h"
#include "records/CharacterSO.h"

namespace {

// Guests are tested away from the bottom floor, where the elevator waits with its doors
// open.
constexpr int homeFloor = 3;
// A guest bound for here stays in the queue on homeFloor, where one bound for homeFloor would be
// delivered on reaching its slot.
constexpr int otherFloor = 5;

class GuestTest : public MatchFixture {
protected:
    void SetUp() override {
        LoadMatch();
        // Guests from the spawner would add to the same session counters and pooled effects that
        // the tests count.
        StopSpawning();
    }

    // Active copies of a pooled effect.
    int ActiveCopies(const engine::Template* effect) {
        // Counts over the pool's list for the effect's id. An empty reference counts as zero,
        // since the null check is evaluated before activeSelf().
        int active = 0;
        for (const engine::Ref<engine::GameObject>& copy :
             PoolManager::Instance()->pool[effect->id]) {
            active += copy && copy->activeSelf() ? 1 : 0;
        }
        return active;
    }

    // Looks at direct children only and compares template pointers, so a copy of another effect,
    // or an inactive copy of this one, does not count.
    static bool HasActiveChildFrom(const engine::GameObject& object,
                                   const engine::Template* effect) {
        for (size_t i = 0; i < object.ChildCount(); ++i) {
            const engine::GameObject& child = object.GetChild(i);
            if (child.sourceTemplate() == effect && child.activeSelf()) {
                return true;
            }
        }
        return false;
    }

    // A guest that wants to stay on its floor is delivered as soon as it reaches its slot:
    // the shortest way to run the delivery through whole frames.
    Character_Ctl& SpawnHomeDelivery(const char* charClass = "Ninja") {
        return SpawnGuest(charClass, homeFloor, homeFloor);
    }

    // Steps until the guest's delivery sequence has started: it walks back to its entry.
    void StepUntilDeliveryStarts(Character_Ctl& guest) {
        // The switch of destinationPos to the entry point is the visible sign that the delivery
        // has begun. ASSERT_TRUE requires a function returning void, so a timeout is reported as a
        // test failure and not as a return value.
        engine::Vec3 entry = floor(homeFloor).entryPoint->position();
        ASSERT_TRUE(StepUntil([&] { return guest.destinationPos == entry; }, 10.0f));
    }
};

// One row of the pay table: the guest's state and scores, the stop multiplier and the floor's
// points go in; coins, confetti and coinEffect are what must come out. The score is baseScore
// without a bonus, matchedScore with the group bonus, familyScore with the family bonus, and the
// sum of the last two with both.
struct CoinCase {
    const char* name;
    bool robbed;
    bool groupBonus;
    bool familyBonus;
    int baseScore;
    int matchedScore;
    int familyScore;
    // Stands in the elevator's lastSnapMultiplayer when the guest is paid.
    float multiplier;
    int points;
    int coins;
    bool confetti;
    // Follows the pay taking place, not its amount: the FloorPaysNothing row expects the effect
    // with 0 coins, while a robbed guest gets none.
    bool coinEffect;
};

class DeliveryCoinsTest : public GuestTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(DeliveryCoinsTest, PaysFloorOfMultiplierTimesScoreTimesPointsAfterOneSecond) {
    const CoinCase& c = GetParam();
    Character_Ctl& guest = SpawnHomeDelivery();
    // These replace the scores copied from the kind when the guest was set up, so they must come
    // after the spawn. The expected coins then depend on the row alone.
    guest.baseScore = c.baseScore;
    guest.matchedScore = c.matchedScore;
    guest.familyScore = c.familyScore;
    if (c.robbed) {
        guest.SetRobbed(nullptr);
    }
    if (c.groupBonus) {
        guest.SetGroupBonus();
    }
    if (c.familyBonus) {
        guest.SetFamilyBonus();
    }
    floor(homeFloor).points = c.points;
    elevator().lastSnapMultiplayer = c.multiplier;
    // A reference, so the later checks read the live counters and not a snapshot.
    GameplaySession& session = match().currentGameplaySession;
    // Only the increase is checked, so copies that were already active do not matter.
    int coinsBefore = ActiveCopies(guest.coinParticle);

    StepUntilDeliveryStarts(guest);
    // The bubble and the number vanish at the start of the delivery, before the pay.
    EXPECT_FALSE(guest.bubble->enabled());
    EXPECT_EQ(guest.floorText->transform().localScale(), engine::Vec3::Zero());
    EXPECT_EQ(HasActiveChildFrom(guest.gameObject(), guest.confettiParticle), c.confetti);
    // A robbed guest has no wait: its delivery is already counted when the stepping above stops.
    if (!c.robbed) {
        // The pay waits one second of game time.
        EXPECT_EQ(session.charactersDelivered, 0);
        // The two steps bracket the one-second mark: nothing is counted after 0.95 s, and the
        // delivery is counted by 1.05 s. The margin on both sides keeps the check from hanging on
        // one exact frame.
        StepSeconds(0.95f);
        EXPECT_EQ(session.charactersDelivered, 0);
        StepSeconds(0.1f);
    }
    // Holds for robbed guests too: they count as delivered although they bring no coins.
    EXPECT_EQ(session.charactersDelivered, 1);
    EXPECT_EQ(session.charactersDeliveredFloor3, 1);
    EXPECT_EQ(session.totalCoins, c.coins);
    // Only the group bonus raises this counter; the row with the family bonus alone expects 0.
    EXPECT_EQ(session.sameFloorDelivered, c.groupBonus ? 1 : 0);
    EXPECT_EQ(ActiveCopies(guest.coinParticle) - coinsBefore, c.coinEffect ? 1 : 0);
}

// The product is rounded down once, at the end: FractionRoundsDown gives 2.5 * 3 * 1 = 7.5, paid
// as 7. BothBonusesAfterMeh adds the two bonus scores and leaves the base score out: 1.0 * (5 +
// 10) * 2 = 30.
INSTANTIATE_TEST_SUITE_P(
    Guest, DeliveryCoinsTest,
    ::testing::Values(
        CoinCase{"RobbedPaysNothingAtOnce", true, false, false, 1, 5, 10, 3.0f, 1, 0, false, false},
        CoinCase{"GoodStop", false, false, false, 1, 5, 10, 2.0f, 1, 2, false, true},
        CoinCase{"PerfectStop", false, false, false, 1, 5, 10, 3.0f, 1, 3, false, true},
        CoinCase{"FractionRoundsDown", false, false, false, 3, 5, 10, 2.5f, 1, 7, false, true},
        CoinCase{"GroupBonus", false, true, false, 1, 5, 10, 1.0f, 1, 5, true, true},
        CoinCase{"FamilyBonus", false, false, true, 1, 5, 10, 1.0f, 1, 10, true, true},
        CoinCase{"BothBonusesAfterMeh", false, true, true, 1, 5, 10, 1.0f, 2, 30, true, true},
        CoinCase{"FloorPaysNothing", false, false, false, 1, 5, 10, 3.0f, 0, 0, false, true}),
    [](const ::testing::TestParamInfo<CoinCase>& info) { return info.param.name; });

TEST_F(GuestTest, MatchEndDuringThePayWaitCancelsThePay) {
    Character_Ctl& guest = SpawnHomeDelivery();
    StepUntilDeliveryStarts(guest);
    // Half of the one-second wait, so the match ends while the pay is still pending.
    StepSeconds(0.5f);
    match().GameOver(nullptr);
    // Brings the total to 1.5 s, past the moment when the pay would have come, so zero counters
    // mean it was cancelled and not merely late.
    StepSeconds(1.0f);
    EXPECT_EQ(match().currentGameplaySession.charactersDelivered, 0);
    EXPECT_EQ(match().currentGameplaySession.totalCoins, 0);
}

TEST_F(GuestTest, DeliveredGuestWalksOffAndGoesBackToThePool) {
    Character_Ctl& guest = SpawnHomeDelivery();
    StepUntilDeliveryStarts(guest);
    float entryX = floor(homeFloor).entryPoint->position().x;
    // Going inactive marks the return to the pool. The object is kept for reuse, so the guest
    // reference can still be read below.
    ASSERT_TRUE(StepUntil([&] { return !guest.gameObject().activeSelf(); }, 10.0f));
    EXPECT_EQ(match().currentGameplaySession.charactersDelivered, 1);
    EXPECT_FLOAT_EQ(guest.transform().position().x, entryX);
    EXPECT_EQ(guest.gameObject().parent(), PoolManager::Instance()->poolContainer);
    EXPECT_EQ(guest.floorText->text(), "");
}

// The confetti rides along with the guest; a guest back in the pool must not carry an
// effect that would burst again, out of its pool's reach, when the guest is handed out anew.
TEST_F(GuestTest, ConfettiOfABonusDeliveryGoesBackToThePoolWithTheGuest) {
    Character_Ctl& guest = SpawnHomeDelivery();
    guest.SetGroupBonus();
    StepUntilDeliveryStarts(guest);
    // Makes sure the confetti was attached in the first place; without this, the checks after the
    // return would pass for a guest that never had any.
    ASSERT_TRUE(HasActiveChildFrom(guest.gameObject(), guest.confettiParticle));
    ASSERT_TRUE(StepUntil([&] { return !guest.gameObject().activeSelf(); }, 10.0f));

    EXPECT_EQ(ActiveCopies(guest.confettiParticle), 0);
    // Any copy left among the children fails here, active or not, which is stricter than
    // HasActiveChildFrom.
    for (size_t i = 0; i < guest.gameObject().ChildCount(); ++i) {
        EXPECT_NE(guest.gameObject().GetChild(i).sourceTemplate(), guest.confettiParticle);
    }
}

// The clean-floor sweep can take a guest that has just reached its slot, in the middle of
// its wave; its next life starts upright all the same.
TEST_F(GuestTest, AGuestSweptAwayMidWaveStartsItsNextLifeUpright) {
    Character_Ctl& guest = SpawnGuest("Ninja", homeFloor, otherFloor);
    ASSERT_TRUE(StepUntil([&] { return guest.IsAtDestination(); }, 10.0f));
    StepSeconds(0.1f);
    // Confirms that the wave has tilted the art. If it were upright here, the final check would
    // prove nothing.
    ASSERT_NE(guest.art->transform().localEulerAngles().z, 0.0f);
    // The slots are emptied before the guest goes to the pool, so the floor no longer lists a
    // guest that is about to be reused.
    floor(homeFloor).ClearFloorPositions();
    PoolManager::Instance()->ObjectBackToPool(guest.gameObject());

    guest.gameObject().SetActive(true);
    // The new kind has to be in place before AddCharacter, which sets the guest up from it.
    guest.character = &Kind("Gambler");
    floor(otherFloor).AddCharacter(guest);
    Step();
    EXPECT_EQ(guest.art->transform().localEulerAngles(), engine::Vec3::Zero());
}

struct TimeScaleCase {
    const char* name;
    float timeScale;
};

class GuestTimeScaleTest : public GuestTest, public ::testing::WithParamInterface<TimeScaleCase> {};

// Uses two guests because walking and arriving are separate steps: one is caught on its way, the
// other between landing on its slot and having its arrival handled.
TEST_P(GuestTimeScaleTest, GuestsNeitherWalkNorArriveUnlessTimeRunsAtOne) {
    Character_Ctl& walker = SpawnGuest("Ninja", homeFloor, otherFloor);
    // Lands on its slot in this frame; its arrival rules would run in the next.
    Character_Ctl& lander = SpawnGuest("Ninja", 4, otherFloor);
    ASSERT_TRUE(StepUntil([&] { return lander.ArrivedToDestination(); }, 10.0f));
    // ArrivedToDestination() already holds while IsAtDestination() does not. That gap lasts a
    // single frame at normal speed, and the time scale has to hold it open.
    ASSERT_FALSE(lander.IsAtDestination());
    Floor_Ctl& walkerFloor = floor(homeFloor);
    // The walker moved while the lander was on its way. Back at the entry it has the whole walk
    // ahead, so any movement would show in x.
    walker.transform().SetPosition(walkerFloor.entryPoint->position());

    engine.time().SetTimeScale(GetParam().timeScale);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(walker.transform().position().x, walkerFloor.entryPoint->position().x);
    EXPECT_FALSE(lander.IsAtDestination());
    EXPECT_FALSE(lander.waveOnQueueMade());

    // One step at normal speed is enough for both guests to go on, which shows they were held and
    // not broken. The queue lies to the right of the entry, so walking raises x.
    engine.time().SetTimeScale(1.0f);
    Step();
    EXPECT_GT(walker.transform().position().x, walkerFloor.entryPoint->position().x);
    EXPECT_TRUE(lander.IsAtDestination());
    EXPECT_TRUE(lander.waveOnQueueMade());
}

// The values on both sides of one matter as much as the pause: they show that the guests demand a
// scale of exactly one, not just a running clock.
INSTANTIATE_TEST_SUITE_P(Guest, GuestTimeScaleTest,
                         ::testing::Values(TimeScaleCase{"Paused", 0.0f},
                                           TimeScaleCase{"SlowMotion", 0.5f},
                                           TimeScaleCase{"FastForward", 2.0f}),
                         [](const ::testing::TestParamInfo<TimeScaleCase>& info) {
                             return info.param.name;
                         });

struct BubbleCase {
    const char* name;
    // Empty for a guest without a destination, whose bubble shows a question mark.
    std::optional<int> destination;
    const char* text;
};

class DestinationBubbleTest : public GuestTest, public ::testing::WithParamInterface<BubbleCase> {};

TEST_P(DestinationBubbleTest, BubblePopsInWithTheDestinationNumberOnceTheGuestWalks) {
    const BubbleCase& c = GetParam();
    Character_Ctl& guest = SpawnGuest("Ninja", homeFloor, c.destination);
    // Read before the first step, while the guest has been placed but has not yet walked.
    engine::Vec3 bubbleScale = guest.bubble->transform().localScale();
    EXPECT_EQ(bubbleScale, engine::Vec3::Zero());
    EXPECT_FALSE(guest.destinationVisualSet());
    // The first step sets the text; the bubble then grows from zero over the following frames.
    Step();
    EXPECT_TRUE(guest.destinationVisualSet());
    EXPECT_EQ(guest.floorText->text(), c.text);
    // Long enough for the growth to have begun. The checks ask only for a scale other than zero,
    // so they do not depend on its final size.
    StepSeconds(0.3f);
    EXPECT_NE(guest.bubble->transform().localScale(), engine::Vec3::Zero());
    EXPECT_NE(guest.floorText->transform().localScale(), engine::Vec3::Zero());
}

INSTANTIATE_TEST_SUITE_P(Guest, DestinationBubbleTest,
                         ::testing::Values(BubbleCase{"WithoutDestination", std::nullopt, "?"},
                                           BubbleCase{"ToFloorFive", 5, "5"},
                                           BubbleCase{"ToFloorOne", 1, "1"}),
                         [](const ::testing::TestParamInfo<BubbleCase>& info) {
                             return info.param.name;
                         });

class DrawingOrderTest : public GuestTest, public ::testing::WithParamInterface<const char*> {};

// Ordinary guests raise their own pictures; special ones hand over to their art's order
// component, which raises every picture of the art.
TEST_P(DrawingOrderTest, WalkingGuestsDrawFiveOrdersAboveStandingOnes) {
    Character_Ctl& guest = SpawnGuest(GetParam(), homeFloor, otherFloor);
    // The raised orders are read after one step, with the guest on its way to its slot.
    Step();
    int bubbleWalking = guest.bubble->sortingOrder();
    int bodyWalking = guest.artBody->sortingOrder();
    int legsWalking = guest.artLegLeft->sortingOrder();
    EXPECT_EQ(guest.artLegRight->sortingOrder(), legsWalking);
    ASSERT_TRUE(StepUntil([&] { return guest.IsAtDestination(); }, 10.0f));
    // Compares differences and not fixed orders, so each kind may have its own authored values.
    EXPECT_EQ(guest.bubble->sortingOrder(), bubbleWalking - Character_Ctl::walkingOrderRaise);
    // The number has to stay one order above its bubble, or the bubble could cover it.
    EXPECT_EQ(guest.floorText->sortingOrder(), guest.bubble->sortingOrder() + 1);
    EXPECT_EQ(guest.artBody->sortingOrder(), bodyWalking - Character_Ctl::walkingOrderRaise);
    EXPECT_EQ(guest.artLegLeft->sortingOrder(), legsWalking - Character_Ctl::walkingOrderRaise);
    EXPECT_EQ(guest.artLegRight->sortingOrder(), legsWalking - Character_Ctl::walkingOrderRaise);
}

INSTANTIATE_TEST_SUITE_P(Guest, DrawingOrderTest, ::testing::Values("Ninja", "Scientist"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

TEST_F(GuestTest, SetUpCopiesTheKindAndStartsAFreshLife) {
    Character_Ctl& guest = SpawnHomeDelivery();
    // The first life turns on every flag it can, so a flag that survives the reset shows up in the
    // second life.
    guest.SetGroupBonus();
    guest.SetFamilyBonus();
    guest.SetRobbed(nullptr);
    ASSERT_TRUE(StepUntil([&] { return !guest.gameObject().activeSelf(); }, 10.0f));

    // The same object handed out again, as the spawner does, for another kind.
    const CharacterSO& kind = Kind("Gambler");
    // Same sequence as for a new guest: activate, assign the kind, then add to the floor. The
    // checks follow without a step, so the setup must be complete when AddCharacter returns.
    guest.gameObject().SetActive(true);
    guest.character = &kind;
    floor(otherFloor).AddCharacter(guest);

    EXPECT_EQ(guest.gameObject().name(), kind.charClass);
    EXPECT_EQ(guest.charClass, kind.charClass);
    EXPECT_EQ(guest.positions, kind.positions);
    EXPECT_EQ(guest.weightMod, kind.weightMod);
    EXPECT_EQ(guest.elevatorDirMod, kind.elevatorDirectionMod);
    EXPECT_EQ(guest.speed, kind.baseStatsSO->speed);
    EXPECT_EQ(guest.baseScore, kind.baseStatsSO->baseScore);
    EXPECT_EQ(guest.matchedScore, kind.baseStatsSO->matchedScore);
    EXPECT_EQ(guest.familyScore, kind.baseStatsSO->familyScore);
    EXPECT_EQ(guest.originFloor, &floor(otherFloor));
    EXPECT_EQ(guest.currentFloor, &floor(otherFloor));
    EXPECT_FALSE(guest.groupBonus || guest.familyBonus || guest.robbed || guest.gotIntoElevator);
    EXPECT_FALSE(guest.waveOnQueueMade());
    EXPECT_FALSE(guest.destinationVisualSet());
    EXPECT_FALSE(guest.statusSpriteR->enabled());
    EXPECT_TRUE(guest.bubble->enabled());
    EXPECT_EQ(guest.bubble->transform().localScale(), engine::Vec3::Zero());
    // The facing direction is held in the art's scale, so a fresh guest must have the scale for
    // looking right.
    EXPECT_EQ(guest.art->transform().localScale(), guest.lookRight);
    // An ordinary guest wears one of its kind's looks.
    bool knownLook = false;
    for (const CharacterArtSO* look : kind.charsArtList) {
        // All three sprites must come from the same look; a body from one and legs from another do
        // not match.
        knownLook = knownLook || (guest.artBody->sprite() == look->body &&
                                  guest.artLegLeft->sprite() == look->legLeft &&
                                  guest.artLegRight->sprite() == look->legRigth);
    }
    EXPECT_TRUE(knownLook);
}

}  // namespace
