#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>
#include <vector>

#include "common/PoolManager.h"
#include "engine/math/Curve.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "match/MatchFixture.h"
#include "records/CharacterSO.h"
#include "records/FloorSO.h"
#include "run/GameManager.h"

namespace {

// A spawn curve of one key: the same wait at every match time.
engine::Curve ConstantWait(float seconds) {
    return engine::Curve({{0.0f, seconds, 0.0f, 0.0f}});
}

// A straight line from (0, startWait) falling by `slope` seconds of wait per second.
engine::Curve FallingWait(float startWait, float slope) {
    float end = 100.0f;
    return engine::Curve(
        {{0.0f, startWait, -slope, -slope}, {end, startWait - slope * end, -slope, -slope}});
}

class SpawningTest : public MatchFixture {
protected:
    // Starts the spawn loop again on `curve` (the running loop already waits on the old one).
    void RestartSpawning(engine::Curve curve) {
        StopSpawning();
        match().spawning.spawnCurve = std::move(curve);
        match().charSpawnRoutine = match().StartCoroutine(match().SpawnCharacters());
    }

    // Empties every queue and sends its guests back to the pool, so that no floor fills up
    // however many guests come.
    void ClearQueues() {
        for (Floor_Ctl* floor : match().floors) {
            std::set<Character_Ctl*> guests;
            for (const PositionAndChar& slot : floor->positions) {
                if (slot.character != nullptr) {
                    guests.insert(slot.character);
                }
            }
            floor->ClearFloorPositions();
            for (Character_Ctl* guest : guests) {
                guest->BackToPool();
            }
        }
    }

    // Steps until `count` more guests have spawned, clearing the queues after every frame,
    // and gives for each whether it was special.
    std::vector<bool> SpawnAndWatch(int count) {
        std::vector<bool> special;
        int seen = match().currentGameplaySession.charactersSpawn;
        for (int frame = 0; frame < count * 10 && static_cast<int>(special.size()) < count;
             ++frame) {
            Step();
            int spawned = match().currentGameplaySession.charactersSpawn;
            EXPECT_LE(spawned - seen, 1) << "more than one guest in a frame";
            if (spawned > seen) {
                special.push_back(match().spawning.currentStepsWithoutSpecial == 0);
                seen = spawned;
            }
            ClearQueues();
        }
        return special;
    }

    // Game seconds between the next two spawns.
    float TimeBetweenNextTwoSpawns() {
        float times[2] = {0.0f, 0.0f};
        for (float& time : times) {
            int before = match().currentGameplaySession.charactersSpawn;
            EXPECT_TRUE(StepUntil(
                [&] { return match().currentGameplaySession.charactersSpawn > before; }, 30.0f));
            time = engine.time().time();
        }
        return times[1] - times[0];
    }
};

struct SpecialDrawCase {
    const char* name;
    float specialCharProb;
    int maxCharsWithoutSpecial;
    int spawns;
    // Bounds of the number of special guests among the spawns.
    int minSpecials;
    int maxSpecials;
};

class SpecialDrawTest : public SpawningTest,
                        public ::testing::WithParamInterface<SpecialDrawCase> {};

// The draw is from 0 to 100 inclusive, and a guest is special when the chance is at least
// the draw: a chance of 0 still wins on a draw of 0, one time in 101.
TEST_P(SpecialDrawTest, DrawsSpecialGuestsAtTheRecordsChance) {
    const SpecialDrawCase& c = GetParam();
    LoadMatch();
    match().spawning.specialCharProb = c.specialCharProb;
    match().spawning.maxCharsWithoutSpecial = c.maxCharsWithoutSpecial;
    RestartSpawning(ConstantWait(0.0f));

    std::vector<bool> special = SpawnAndWatch(c.spawns);
    ASSERT_EQ(static_cast<int>(special.size()), c.spawns);
    int specials = 0;
    for (bool s : special) {
        specials += s ? 1 : 0;
    }
    EXPECT_GE(specials, c.minSpecials);
    EXPECT_LE(specials, c.maxSpecials);
    EXPECT_FALSE(match().gameOver);
}

INSTANTIATE_TEST_SUITE_P(
    Chances, SpecialDrawTest,
    ::testing::Values(
        // About 20 expected in 2020; none at all would mean the draw's 0 never wins.
        SpecialDrawCase{"ZeroStillWinsOnADrawOfZero", 0.0f, INT_MAX, 2020, 8, 35},
        SpecialDrawCase{"HundredMakesEveryGuestSpecial", 100.0f, 30, 60, 60, 60},
        SpecialDrawCase{"AboveHundredMakesEveryGuestSpecial", 250.0f, 30, 60, 60, 60},
        SpecialDrawCase{"BelowZeroNeverDrawsOne", -1.0f, INT_MAX, 300, 0, 0}),
    [](const ::testing::TestParamInfo<SpecialDrawCase>& info) { return info.param.name; });

TEST_F(SpawningTest, EveryThirtyFirstGuestIsSpecialWhenTheChanceIsBelowZero) {
    LoadMatch();
    match().spawning.specialCharProb = -1.0f;
    match().spawning.maxCharsWithoutSpecial = 30;
    RestartSpawning(ConstantWait(0.0f));

    std::vector<bool> special = SpawnAndWatch(93);
    ASSERT_EQ(special.size(), 93u);
    for (size_t i = 0; i < special.size(); ++i) {
        EXPECT_EQ(special[i], (i + 1) % 31 == 0) << "guest " << i + 1;
    }
}

TEST_F(SpawningTest, GuestsGetAnotherFloorAsDestination) {
    LoadMatch();
    RestartSpawning(ConstantWait(0.0f));
    std::set<int> destinations;
    int checked = 0;
    int seen = 0;
    for (int frame = 0; frame < 400; ++frame) {
        Step();
        if (match().currentGameplaySession.charactersSpawn == seen) {
            continue;
        }
        seen = match().currentGameplaySession.charactersSpawn;
        for (Character_Ctl* guest : Guests()) {
            if (guest->gotIntoElevator) {
                continue;
            }
            ASSERT_NE(guest->destinationFloor, nullptr);
            EXPECT_NE(guest->destinationFloor, guest->originFloor);
            EXPECT_EQ(guest->startingDestinationFloor, guest->destinationFloor);
            destinations.insert(guest->destinationFloor->floorNumber);
            ++checked;
        }
        ClearQueues();
    }
    EXPECT_GT(checked, 100);
    EXPECT_EQ(destinations.size(), 5u);
}

TEST_F(SpawningTest, AKindWithoutDestinationGetsNone) {
    LoadMatch();
    CharacterSO wanderer = Kind("Gambler");
    wanderer.hasDestination = false;
    match().spawning.characters.assign(1, &wanderer);
    match().spawning.specialCharProb = -1.0f;
    match().spawning.maxCharsWithoutSpecial = INT_MAX;
    RestartSpawning(ConstantWait(0.0f));

    ASSERT_TRUE(
        StepUntil([&] { return match().currentGameplaySession.charactersSpawn == 3; }, 1.0f));
    std::vector<Character_Ctl*> wanderers;
    for (Character_Ctl* guest : Guests()) {
        if (guest->character == &wanderer) {
            wanderers.push_back(guest);
        }
    }
    ASSERT_EQ(wanderers.size(), 3u);
    for (Character_Ctl* guest : wanderers) {
        EXPECT_EQ(guest->destinationFloor, nullptr);
        EXPECT_EQ(guest->startingDestinationFloor, nullptr);
    }
}

TEST_F(SpawningTest, SetUpGivesTheLayoutsRoomsBottomUpAndFillsThePool) {
    LoadMatch();
    const std::vector<const FloorSO*>& layout = GameManager::Instance()->playersHotelLayout;
    ASSERT_EQ(layout.size(), 5u);
    ASSERT_EQ(match().spawning.characters.size(), 5u);
    for (int number = 1; number <= 5; ++number) {
        EXPECT_EQ(floor(number).floor, layout[static_cast<size_t>(number) - 1]);
        EXPECT_EQ(match().spawning.characters[static_cast<size_t>(number) - 1],
                  layout[static_cast<size_t>(number) - 1]->floorCharacter);
    }
    EXPECT_EQ(match().floors.front(), &floor(1));

    PoolManager& pool = *PoolManager::Instance();
    for (const CharacterSO* kind : match().spawning.characters) {
        EXPECT_GE(pool.pool[kind->objectTemplate->id].size(), 20u) << kind->charClass;
    }
    for (const CharacterSO* kind : GameManager::Instance()->unlockedSpecialCharacters) {
        EXPECT_GE(pool.pool[kind->objectTemplate->id].size(), 2u) << kind->charClass;
    }
}

TEST_F(SpawningTest, ALayoutNamingRoomsThePlayerLacksStillFillsEveryFloor) {
    LoadMatch();
    GameManager& gameManager = *GameManager::Instance();
    gameManager.playersHotelLayout.resize(3);
    ASSERT_TRUE(engine.scenes().LoadScene("Gameplay"));
    Step(2);

    ASSERT_EQ(match().floors.size(), 5u);
    std::set<const FloorSO*> rooms;
    for (Floor_Ctl* floor : match().floors) {
        ASSERT_NE(floor->floor, nullptr);
        rooms.insert(floor->floor);
    }
    EXPECT_EQ(rooms.size(), 5u);
    EXPECT_EQ(match().spawning.characters.size(), 5u);
    EXPECT_TRUE(errors().empty());
}

// The spawn clock is match time minus the held time: after a hold the curve is read as if
// the hold had not happened.
TEST_F(SpawningTest, AHoldShiftsTheSpawnClockBackByItsLength) {
    LoadMatch();
    StopSpawning();
    match().spawning.gameStartTime = engine.time().time();
    match().SetAllowSpawn(false);
    StepSeconds(10.0f);
    match().SetAllowSpawn(true);
    EXPECT_NEAR(match().spawning.waitTime, 10.0f, 1e-3f);
    EXPECT_EQ(match().currentGameplaySession.charactersSpawn, 0);

    RestartSpawning(FallingWait(2.0f, 0.05f));
    // Read at t = 10 - 10 = 0 and then about 2: waits close to 2 s, not the 1.5 s of t = 10.
    EXPECT_NEAR(TimeBetweenNextTwoSpawns(), 1.9f, 0.05f);
}

// The loop checks for the end after its wait too: no guest walks in after the end, even
// when the match was ended while the loop waited.
TEST_F(SpawningTest, AMatchEndedDuringTheWaitGetsNoMoreGuests) {
    LoadMatch();
    RestartSpawning(ConstantWait(1.0f));
    StepSeconds(0.5f);
    match().GameOver(nullptr);
    StepSeconds(2.0f);
    EXPECT_EQ(match().currentGameplaySession.charactersSpawn, 0);
    EXPECT_TRUE(Guests().empty());
}

TEST_F(SpawningTest, ASkippedSpawnIsNotMadeUpAndTheRhythmGoesOn) {
    LoadMatch();
    RestartSpawning(ConstantWait(1.0f));
    StepSeconds(0.5f);
    match().spawning.allowSpawn = false;
    StepSeconds(3.0f);
    EXPECT_EQ(match().currentGameplaySession.charactersSpawn, 0);
    match().spawning.allowSpawn = true;
    StepSeconds(1.0f);
    EXPECT_EQ(match().currentGameplaySession.charactersSpawn, 1);
}

// The clock starts when the match controller starts, not when play starts: the time the
// player spends on the first screen makes the first wait shorter.
TEST_F(SpawningTest, TimeOnTheFirstScreenCountsOnTheSpawnClock) {
    LoadMatch(MatchKind::Tutorial);
    ASSERT_FALSE(match().playing);
    float started = match().spawning.gameStartTime;
    match().spawning.spawnCurve = FallingWait(4.0f, 0.25f);
    StepSeconds(8.0f);
    match().StartGame();
    float playFrom = engine.time().time();
    ASSERT_TRUE(
        StepUntil([&] { return match().currentGameplaySession.charactersSpawn > 0; }, 10.0f));
    // Read at t = 8: a wait of 2 s, where a clock started with play would wait 4 s.
    EXPECT_NEAR(engine.time().time() - playFrom, 2.0f, 0.05f);
    EXPECT_NEAR(playFrom - started, 8.0f, 0.05f);
}

TEST_F(SpawningTest, PausedTimeAddsNothingToTheSessionNorToTheSpawnClock) {
    LoadMatch();
    RestartSpawning(FallingWait(2.0f, 0.05f));
    float playFrom = engine.time().time();
    StepSeconds(0.5f);
    int sessionBefore = match().currentGameplaySession.sessionLeght;
    float clockBefore = engine.time().time();
    engine.time().SetTimeScale(0.0f);
    StepSeconds(20.0f);
    EXPECT_EQ(match().currentGameplaySession.sessionLeght, sessionBefore);
    EXPECT_EQ(match().currentGameplaySession.charactersSpawn, 0);
    EXPECT_EQ(engine.time().time(), clockBefore);
    engine.time().SetTimeScale(1.0f);

    // The first guest comes 2 s (the wait read at t = 0) of game time after play began.
    ASSERT_TRUE(
        StepUntil([&] { return match().currentGameplaySession.charactersSpawn > 0; }, 5.0f));
    EXPECT_NEAR(engine.time().time() - playFrom, 2.0f, 0.05f);
}

TEST_F(SpawningTest, SessionLengthCountsWholeSecondsOfPlay) {
    LoadMatch();
    StopSpawning();
    StepSeconds(10.5f);
    EXPECT_EQ(match().currentGameplaySession.sessionLeght, 10);
}

}  // namespace
