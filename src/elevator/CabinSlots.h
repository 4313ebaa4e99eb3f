#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "common/PositionAndChar.h"
#include "engine/math/Vec3.h"

class Character_Ctl;
class Floor_Ctl;

// The cabin's standing slots: a plain record of who stands where, with no engine object of
// its own, so that tests can fill and empty it without a match. Slots stand in one row
// `gap` apart, centred on the cabin and `slotHeight` below its origin, slot 0 by the door;
// places are local to the cabin. A guest taking two slots holds two neighbouring ones and
// stands midway between them.
//
// The count of empty spaces is kept beside the slots, as the design has it: taking a place
// lowers it by the guest's slot count, freeing a slot raises it by one per slot, and
// ModifyEmptySpaces changes it directly; nothing here keeps it equal to the free slots.
class CabinSlots {
public:
    // Cabin slots stand this far below the cabin's origin.
    static constexpr float slotHeight = -0.68f;

    // Lays out `count` empty slots `gap` apart; the empty-space count becomes `count`.
    void Create(int count, float gap);

    const std::vector<PositionAndChar>& slots() const { return slots_; }
    int size() const { return static_cast<int>(slots_.size()); }
    int elevatorEmptySpaces() const { return emptySpaces_; }
    void ModifyEmptySpaces(int amount) { emptySpaces_ += amount; }

    // The first empty slot, or -1.
    int FirstEmpty() const;
    int FreeCount() const;
    // Every slot is taken (and there is at least one).
    bool Full() const;
    bool Holds(const Character_Ctl& character) const;
    // Where a guest taking `slotCount` slots from `firstSlot` stands.
    engine::Vec3 Place(int firstSlot, int slotCount) const;
    // Where the guest stands, or none when it holds no slot.
    std::optional<engine::Vec3> PlaceOf(const Character_Ctl& character) const;
    // The guest takes its slot count of slots from `firstSlot` on (as many as there are).
    void Take(int firstSlot, Character_Ctl& character);
    // Frees every slot the guest holds.
    void Remove(const Character_Ctl& character);
    // Some rider is bound for the floor.
    bool AnyBoundFor(const Floor_Ctl& floor) const;
    // Slots (not guests) holding a special guest: a two-slot special counts twice.
    int SpecialSlots() const;

    // Moves riders towards slot 0 until no empty slot stands before a taken one, starting
    // over after each move; `moved` hears of each move (the rider, its new first slot and
    // its slot count there) as it is made. True when someone moved.
    using Moved = std::function<void(Character_Ctl& rider, int firstSlot, int slotCount)>;
    bool Compact(const Moved& moved);

private:
    std::vector<PositionAndChar> slots_;
    float gap_ = 0.0f;
    int emptySpaces_ = 0;
};
