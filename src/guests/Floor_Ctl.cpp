/*
 * Keeps a floor's queue of guests as a row of slots and gives each guest a walking target that
 * matches the slots it holds. Setup comes first, because the other steps work on the slots it
 * creates. Arrivals take the first free slots, MoveRow shifts the row towards the door and
 * MoveRowBack away from it, and after a shift the guests are sent to their new places. A guest is
 * found by scanning for its pointer, so a two-slot guest is the same pointer in two neighbouring
 * slots. Pair blending runs over several frames and ends in CompactQueue, which closes the gaps.
 */
#include "guests/Floor_Ctl.h"

#include <string>

#include "common/Match.h"
#include "common/PoolManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tweens/TweenTargets.h"
#include "guests/Character_Ctl.h"
#include "records/FloorSO.h"
#include "records/GameVars.h"
#include "run/GameManager.h"

namespace {

// The tilt drops by waveAngleStep per slot, 8, 6, 4, 2, so a wave reaches four slots at most.
constexpr float waveStartAngle = 8.0f;
constexpr float waveAngleStep = 2.0f;
// One way only; tilting and returning takes twice this, 0.46.
constexpr float waveHalfDuration = 0.23f;
constexpr float blendDuration = 0.5f;

}  // namespace

void Floor_Ctl::Setup() {
    const GameManager* gameManager = GameManager::Instance();
    if (gameManager == nullptr || gameManager->gameVars == nullptr) {
        engine().log().Error("Floor " + std::to_string(floorNumber) +
                             " is set up without the game manager's rules");
        return;
    }
    Setup(gameManager->gameVars->positionsPerFloor);
}

// Slots are appended to `positions`, so this expects the vector to be empty.
void Floor_Ctl::Setup(int slotCount) {
    if (floor == nullptr) {
        engine().log().Error("Floor " + std::to_string(floorNumber) + " has no room to set up");
        return;
    }
    // Must be set before the loop below, since SlotPosition spaces the slots by it.
    gap = floor->gap;
    positionOnFloor = slotCount;
    points = floor->floorPoints;
    for (int i = 0; i < positionOnFloor; ++i) {
        positions.push_back(PositionAndChar{SlotPosition(i), nullptr});
    }
    gameObject().SetName(floor->floorName + " Floor " + std::to_string(floorNumber));
    if (floor->floorArt != nullptr) {
        engine::GameObject& art = engine().Instantiate(*floor->floorArt, &gameObject());
        art.transform().SetLocalPosition(floorArtOffset);
        art.SetActive(true);
    }
}

// With the head at x 3 and a gap of 0.5, slot 2 lies at x 2. The depth is 0 whatever the marker's
// own is.
engine::Vec3 Floor_Ctl::SlotPosition(int index) const {
    engine::Vec3 head = firstPos->position();
    return {head.x - gap * static_cast<float>(index), head.y, 0.0f};
}

void Floor_Ctl::AddCharacter(Character_Ctl& character) {
    character.Setup(*this);
    int free = GetFreePositionIndex();
    // The guest must fit whole: with 8 slots and 7 taken, free is 7, so a one-slot guest fits (8)
    // and a two-slot guest overflows (9). One that does not fit gets no slot and no destination,
    // but still becomes a child of the floor.
    if (free == -1 || free + character.positions > static_cast<int>(positions.size())) {
        onOverflow_.Raise(*this);
    } else {
        for (int k = free; k < free + character.positions; ++k) {
            positions[k].character = &character;
        }
        // Asked only once the slots hold the guest, because the position is looked up through
        // them.
        character.SetDestinationPosition(GetCharacterPosition(character));
    }
    character.gameObject().SetParent(&gameObject());
}

void Floor_Ctl::InsertCharAtFirstPos(Character_Ctl& character) {
    // Room is made before the head slots are written, as the shift carries whatever they hold
    // backwards.
    MoveRowBack(character.positions);
    // Also after an overflow ended the match; a guest wider than the whole queue keeps
    // only the slots there are.
    int slots = static_cast<int>(positions.size());
    for (int k = 0; k < character.positions && k < slots; ++k) {
        positions[k].character = &character;
    }
    character.SetDestinationPosition(GetCharacterPosition(character));
}

// With n = 1 the row A B C _ becomes B C _ _, so whoever held only the first n slots drops out of
// the queue. Walking upwards lets the shift work in place: slot i + n is read before it is
// overwritten. n must not be negative.
void Floor_Ctl::MoveRow(int n) {
    int slots = static_cast<int>(positions.size());
    for (int i = 0; i < slots; ++i) {
        positions[i].character = i + n < slots ? positions[i + n].character : nullptr;
    }
    SendQueueToStandingPoints(0);
}

void Floor_Ctl::MoveRowBack(int n) {
    int free = GetFreePositionIndex();
    int slots = static_cast<int>(positions.size());
    // The last n slots have to be empty. With 8 slots and 6 taken, n = 2 fits and n = 3 raises the
    // overflow, leaving the row as it was.
    if (free == -1 || free + n > slots) {
        onOverflow_.Raise(*this);
        return;
    }
    // Each pass moves the row by one slot, starting from the far end so that a guest steps into a
    // slot already vacated: A B _ _ becomes _ A B _ after one pass. A two-slot guest keeps its
    // slots adjacent.
    for (int step = 0; step < n; ++step) {
        for (int a = slots - 1; a >= 1; --a) {
            if (positions[a - 1].character != nullptr) {
                positions[a].character = positions[a - 1].character;
                positions[a - 1].character = nullptr;
            }
        }
    }
    SendQueueToStandingPoints(0);
}

// A two-slot guest is met twice and gets the same destination both times.
void Floor_Ctl::SendQueueToStandingPoints(int fromSlot) {
    for (size_t i = static_cast<size_t>(fromSlot); i < positions.size(); ++i) {
        if (Character_Ctl* guest = positions[i].character) {
            guest->SetDestinationPosition(GetCharacterPosition(*guest));
        }
    }
}

int Floor_Ctl::GetFreePositionIndex() const {
    for (size_t i = 0; i < positions.size(); ++i) {
        if (positions[i].character == nullptr) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Floor_Ctl::GetCharacterIndex(const Character_Ctl& character) const {
    for (size_t i = 0; i < positions.size(); ++i) {
        if (positions[i].character == &character) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

engine::Vec3 Floor_Ctl::GetCharacterPosition(const Character_Ctl& character) {
    int index = GetCharacterIndex(character);
    if (index == -1) {
        engine().log().Warning("Error, characted has not position");
        return engine::Vec3::Zero();
    }
    engine::Vec3 place = positions[index].position;
    // The index is that of the slot nearer the door and the second slot is one gap further left.
    // With a gap of 0.6 and the first slot at x 2, the guest stands at x 1.7.
    if (character.positions == 2) {
        place.x -= gap * 0.5f;
    }
    return place;
}

int Floor_Ctl::GetNumberOfCharactersOnFloor() const {
    int occupied = 0;
    for (const PositionAndChar& slot : positions) {
        occupied += slot.character != nullptr ? 1 : 0;
    }
    return occupied;
}

void Floor_Ctl::ClearFloorPositions() {
    for (size_t i = positions.size(); i-- > 0;) {
        if (Character_Ctl* guest = positions[i].character) {
            guest->SetEnabledCollisionTrigger(true);
            positions[i].character = nullptr;
        }
    }
}

// A coroutine: spawning is held from its start until CompactQueue lets it go on, so every way
// through has to reach that last call.
engine::Task Floor_Ctl::BlendCharsInPairs() {
    // Outside a match there is no spawning to hold.
    if (Match* match = Match::Instance()) {
        match->SetAllowSpawn(false);
    }
    engine::TweenHandle lastMove;
    int slots = static_cast<int>(positions.size());
    int i = 0;
    while (i < slots - 2) {
        Character_Ctl* front = positions[i].character;
        Character_Ctl* back = positions[i + 1].character;
        // The queue has no holes before blending, so an empty slot means its end.
        if (front == nullptr || back == nullptr) {
            break;
        }
        // Guests taking two slots are never merged: their second slot would keep pointing
        // at a guest gone back to the pool.
        bool ordinary = !front->character->isSpecialChar && !back->character->isSpecialChar &&
                        front->positions == 1 && back->positions == 1;
        // Advancing by one lets the back guest of a rejected pair still be the front of the next:
        // with a special A, the row A B C tries A with B, then B with C.
        if (!ordinary) {
            ++i;
            continue;
        }
        int merged = i + 1;
        // The back guest slides onto the front one and keeps its slot until the move completes;
        // only then does it go to the pool and leave the queue.
        lastMove = engine::MoveTo(back->transform(), front->transform().position(), blendDuration)
                       .OnComplete([this, merged] {
                           Character_Ctl* gone = positions[merged].character;
                           if (gone == nullptr) {
                               return;
                           }
                           gone->BackToPool();
                           for (PositionAndChar& slot : positions) {
                               if (slot.character == gone) {
                                   slot.character = nullptr;
                               }
                           }
                       });
        i += 2;
    }
    // The moves start together and last equally long, so waiting for the last one covers them all.
    // With no pair merged there is nothing to wait for.
    if (lastMove.IsActive()) {
        // Named, not a temporary: see engine::WaitUntil.
        engine::WaitUntil lastMoveDone{[lastMove] { return !lastMove.IsActive(); }};
        co_await lastMoveDone;
    }
    CompactQueue();
}

// After blending, A _ C _ E _ becomes A C E _ _ _. `next` is the slot to fill and never runs ahead
// of `i`, so no guest still to be visited is overwritten.
void Floor_Ctl::CompactQueue() {
    // Slot 0 is never emptied by the blending; every gap behind it closes, the order of
    // the guests kept.
    size_t next = 1;
    for (size_t i = 1; i < positions.size(); ++i) {
        if (positions[i].character != nullptr) {
            Character_Ctl* guest = positions[i].character;
            // Cleared before the write below, because `next` may equal `i` and the guest must then
            // stay where it is.
            positions[i].character = nullptr;
            positions[next++].character = guest;
        }
    }
    SendQueueToStandingPoints(1);
    // Spawning resumes only after the gaps are closed; AddCharacter takes the first free slot and
    // would otherwise put a newcomer in the middle of the row.
    if (Match* match = Match::Instance()) {
        match->SetAllowSpawn(true);
    }
}

void Floor_Ctl::MakeWave(Character_Ctl& arriving) {
    float angle = waveStartAngle;
    // An arriving guest without a slot has index -1, so nothing moves. The angle shrinks per slot,
    // also for one whose guest has no art.
    for (int k = GetCharacterIndex(arriving); k >= 0 && angle > 0.0f; --k) {
        Character_Ctl* guest = positions[k].character;
        if (guest != nullptr && guest->art != nullptr) {
            engine::Transform& art = guest->art->transform();
            engine()
                .tweens()
                .CreateSequence()
                .Append(engine::LocalRotateTo(art, {0.0f, 0.0f, -angle}, waveHalfDuration)
                            .SetEase(engine::Ease::OutCubic))
                .Append(engine::LocalRotateTo(art, engine::Vec3::Zero(), waveHalfDuration)
                            .SetEase(engine::Ease::InCubic));
        }
        angle -= waveAngleStep;
    }
}

// The first free index stands for the queue's length, as the row has no holes: 5 or more shows the
// siren, 4 or less hides it. A full queue gives -1, which meets neither condition, so the siren
// stays as it is.
void Floor_Ctl::EvaluateSiren() {
    Match* match = Match::Instance();
    // Once the match is over the siren keeps its last state.
    if (match != nullptr && match->IsOver()) {
        return;
    }
    int free = GetFreePositionIndex();
    if (free >= sirenFreeIndex && siren == nullptr) {
        PoolManager* pool = PoolManager::Instance();
        if (pool != nullptr && pool->siren != nullptr) {
            siren = &pool->InstantiatePooled(*pool->siren, transform().position(),
                                             engine::Vec3::Zero(), &gameObject());
            siren->transform().SetLocalPosition(engine::Vec3::Zero());
            siren->SetActive(true);
            if (auto* animator = siren->GetComponent<engine::Animator>()) {
                animator->SetTrigger("Show");
            }
        }
    }
    if (free != -1 && free < sirenFreeIndex && siren != nullptr) {
        if (auto* animator = siren->GetComponent<engine::Animator>()) {
            animator->SetTrigger("Hide");
        }
        // Forgetting the siren here lets the next crowding take one from the pool again.
        siren = nullptr;
    }
}
