#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "records/CharacterBaseStatsSO.h"
#include "records/CharacterSO.h"
#include "records/FloorSO.h"

class Character_Ctl;
class Floor_Ctl;

// The smallest world for slot and queue logic: an engine with no scene content, no match
// and no game manager, guest kinds made in the test (one-slot "Ninja", two-slot
// "Newlyweds", a special "Scientist") and floors built by hand with a room record. Guests
// are bare Character_Ctl objects without art, so nothing but the slot bookkeeping and the
// walk targets happens.
//
//     class QueueTest : public GuestWorld {};
//     TEST_F(QueueTest, ...) {
//         Floor_Ctl& floor = MakeFloor(7);
//         floor.AddCharacter(Guest(ninja));
//     }
class GuestWorld : public ::testing::Test {
protected:
    GuestWorld();
    ~GuestWorld() override;

    // A floor at height `y` with `slots` queue slots, its head at x 0, `gap` apart.
    Floor_Ctl& MakeFloor(int slots, int floorNumber = 1, float y = 0.0f);
    // A new guest of the kind, not on any floor yet.
    Character_Ctl& Guest(const CharacterSO& kind);

    static constexpr float gap = 0.5f;
    static constexpr float entryX = -4.0f;

    engine::Engine engine;
    CharacterBaseStatsSO stats;
    CharacterSO ninja;
    CharacterSO newlyweds;
    CharacterSO scientist;
    FloorSO room;
};
