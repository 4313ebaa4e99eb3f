/*
 * Adds guests to the match one at a time, at a pace read from a curve over a clock that leaves out
 * paused and held time. SpawnCharacters waits and calls SpawnOne, which draws a kind through
 * DrawKind, takes an instance from the pool, queues it on a random floor and then gives it a
 * destination. SetAllowSpawn shifts the same clock by adding each finished hold to waitTime. The
 * rules and kind lists must be filled before the loop starts.
 */
#include "match/GuestSpawner.h"

#include "common/PoolManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "records/CharacterSO.h"
#include "records/GameVars.h"

namespace {

// Where a guest taken from the pool waits until its floor places it.
constexpr engine::Vec3 spawnPosition{-100.0f, 0.0f, 0.0f};
// A draw of 0 to 100 inclusive decides whether a guest is special.
constexpr int specialDrawEnd = 101;

}  // namespace

void GuestSpawner::SetUpRules(const GameVars& rules,
                              const std::vector<const CharacterSO*>& specials) {
    spawnCurve = rules.spawnCurve;
    specialCharProb = rules.specialCharProb;
    maxCharsWithoutSpecial = rules.maxCharsWithoutSpecial;
    specialCharacters = specials;
}

void GuestSpawner::FillPool(PoolManager& pool,
                            const std::vector<const CharacterSO*>& specials) const {
    // A kind listed for two floors is requested twice, so at the default of 20 it gets 40
    // instances.
    for (const CharacterSO* kind : characters) {
        pool.AddInstancesToPool(*kind->objectTemplate, pooledNumberPerCharacter);
    }
    for (const CharacterSO* kind : specials) {
        pool.AddInstancesToPool(*kind->objectTemplate, pooledNumberPerSpecialCharacter);
    }
}

engine::Task GuestSpawner::SpawnCharacters() {
    engine::Engine& engine = match_.engine();
    while (!match_.gameOver) {
        float now = engine.time().time();
        // With now 100, start 10, 5 s paused and 15 s held, the curve is read at 70. The delay is
        // fixed when the wait begins; a later hold does not lengthen it.
        co_await engine::WaitForSeconds{
            spawnCurve.Evaluate(now - gameStartTime - pauseTime - waitTime)};
        // A match that ended during the wait gets no more guests.
        if (match_.gameOver) {
            co_return;
        }
        // Checked after the wait, so a spawn that falls due during a hold is dropped, not queued,
        // and the loop goes on to the next delay.
        if (allowSpawn) {
            SpawnOne();
        }
    }
}

void GuestSpawner::SpawnOne() {
    const CharacterSO* kind = DrawKind();
    const std::vector<Floor_Ctl*>& floors = match_.floors;
    if (kind == nullptr || floors.empty()) {
        return;
    }
    engine::Engine& engine = match_.engine();
    // The pool lives beside the match controller in the match scene; a spawn without one
    // is a scene built wrongly, logged once per spawn and skipped.
    PoolManager* pool = PoolManager::Instance();
    if (pool == nullptr) {
        engine.log().Error("Gameplay_Ctl: a guest is due and the scene has no pool");
        return;
    }
    engine::Random& random = engine.random();
    engine::GameObject& object =
        pool->InstantiatePooled(*kind->objectTemplate, spawnPosition, engine::Vec3::Zero());
    Character_Ctl* guest = object.GetComponent<Character_Ctl>();
    if (guest == nullptr) {
        engine.log().Error("Gameplay_Ctl: the template of " + kind->charClass + " makes no guest");
        return;
    }
    guest->character = kind;
    Floor_Ctl* origin = floors[random.Range(0, static_cast<int>(floors.size()))];
    origin->AddCharacter(*guest);

    Floor_Ctl* destination = nullptr;
    // The redraw needs a second floor to end, hence the size check. It must follow AddCharacter,
    // as it compares against the floor the guest now stands on. Kinds without a destination keep
    // null.
    if (kind->hasDestination && floors.size() > 1) {
        do {
            destination = floors[random.Range(0, static_cast<int>(floors.size()))];
        } while (destination == guest->currentFloor);
    }
    guest->SetStartingDestinationFloor(destination);
    guest->SetDestinationFloor(destination, false);
    match_.ChechMusicSpeedChange();
    guest->currentFloor->EvaluateSiren();
    ++match_.currentGameplaySession.charactersSpawn;
}

const CharacterSO* GuestSpawner::DrawKind() {
    engine::Random& random = match_.engine().random();
    // With a maximum of 3, three normal guests in a row make the fourth special without a draw.
    // Otherwise a probability of 30 passes for draws 0 to 30.
    bool special = currentStepsWithoutSpecial >= maxCharsWithoutSpecial;
    if (!special) {
        special = specialCharProb >= static_cast<float>(random.Range(0, specialDrawEnd));
    }
    // Without special kinds, a special guest that is due comes as a normal one.
    if (special && specialCharacters.empty()) {
        special = false;
    }
    const std::vector<const CharacterSO*>& kinds = special ? specialCharacters : characters;
    if (special) {
        currentStepsWithoutSpecial = 0;
    } else {
        ++currentStepsWithoutSpecial;
    }
    if (kinds.empty()) {
        return nullptr;
    }
    // Duplicates weight the draw: a kind listed twice among five entries comes up 2 times in 5.
    return kinds[random.Range(0, static_cast<int>(kinds.size()))];
}

void GuestSpawner::SetAllowSpawn(bool value) {
    float now = match_.engine().time().time();
    if (value) {
        // A hold from 40 to 52 adds 12 s, and nothing is added until it ends. Calls must come in
        // pairs, false then true, since each true adds the time since the last recorded start.
        waitTime += now - waitTimeCtl;
    } else {
        waitTimeCtl = now;
    }
    allowSpawn = value;
}
