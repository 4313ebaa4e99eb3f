#pragma once

#include <vector>

#include "engine/coroutines/Task.h"
#include "engine/math/Curve.h"

struct CharacterSO;
struct GameVars;
class Gameplay_Ctl;
class PoolManager;

// The match's guest spawning: the spawn rules of this match, the guest kinds it
// draws from, the spawn loop and the hold that the stop-spawn booster and the floors' pair
// blending put on it. Owned by the match controller, which starts the loop on itself and
// keeps the design's names for it (SpawnCharacters, SetAllowSpawn) as forwarders.
//
// The spawn clock runs from `gameStartTime`, less the time spent paused and held: the
// loop waits what the spawn curve gives for that clock, then puts one guest of a drawn kind
// on a random floor, unless spawning is held.
class GuestSpawner {
public:
    explicit GuestSpawner(Gameplay_Ctl& match) : match_(match) {}
    GuestSpawner(const GuestSpawner&) = delete;
    GuestSpawner& operator=(const GuestSpawner&) = delete;

    // Normal guest kinds of this match, one per floor, duplicates kept.
    std::vector<const CharacterSO*> characters;
    std::vector<const CharacterSO*> specialCharacters;
    // While false a due spawn is skipped.
    bool allowSpawn = true;
    engine::Curve spawnCurve;
    float specialCharProb = 0.0f;
    int maxCharsWithoutSpecial = 0;
    // Normal guests spawned since the last special one.
    int currentStepsWithoutSpecial = 0;
    int pooledNumberPerCharacter = 20;
    // Seconds, summed, during which spawning was held.
    float waitTime = 0.0f;
    // Game time at which the current hold began.
    float waitTimeCtl = 0.0f;
    // Seconds, summed, spent in the pause screen; written by the pause screen.
    float pauseTime = 0.0f;
    // Game time at which the match controller started: the spawn clock runs from here.
    float gameStartTime = 0.0f;

    // Takes the spawn rules of the match's rules record and the special kinds in play.
    void SetUpRules(const GameVars& rules, const std::vector<const CharacterSO*>& specials);
    // Makes the guests of every kind in advance.
    void FillPool(PoolManager& pool, const std::vector<const CharacterSO*>& specials) const;
    // The spawn loop, for the caller to start on the match controller.
    engine::Task SpawnCharacters();
    // Holds (false) or resumes (true) spawning, keeping the held time off the spawn clock.
    void SetAllowSpawn(bool value);
    // Puts one guest of a drawn kind on a random floor.
    void SpawnOne();
    // The kind of the next guest: special when due or by chance, as the rules say.
    const CharacterSO* DrawKind();

    // Instances made in advance per special guest kind.
    static constexpr int pooledNumberPerSpecialCharacter = 2;

private:
    Gameplay_Ctl& match_;
};
