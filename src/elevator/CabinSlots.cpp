/*
 * Keeps the row of standing places as a vector of guest pointers, where null means a free slot and
 * a two-slot guest appears in two neighbours. The elevator controller fills the row as guests
 * board, empties it as they leave and calls Compact to close the gaps. The queries scan the slots
 * themselves and do not read the separate empty-space count.
 */
#include "elevator/CabinSlots.h"

#include <algorithm>

#include "guests/Character_Ctl.h"
#include "records/CharacterSO.h"

void CabinSlots::Create(int count, float gap) {
    gap_ = gap;
    slots_.clear();
    for (int k = 0; k < count; ++k) {
        // Four slots with gap 1 stand at x -1.5, -0.5, 0.5 and 1.5, so the row's middle is 0.
        float x = gap * (static_cast<float>(k) - static_cast<float>(count - 1) * 0.5f);
        slots_.push_back(PositionAndChar{{x, slotHeight, 0.0f}, nullptr});
    }
    emptySpaces_ = count;
}

int CabinSlots::FirstEmpty() const {
    for (size_t k = 0; k < slots_.size(); ++k) {
        if (slots_[k].character == nullptr) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

int CabinSlots::FreeCount() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(),
                      [](const PositionAndChar& slot) { return slot.character == nullptr; }));
}

bool CabinSlots::Full() const {
    return !slots_.empty() && FreeCount() == 0;
}

bool CabinSlots::Holds(const Character_Ctl& character) const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [&](const PositionAndChar& slot) { return slot.character == &character; });
}

// firstSlot must be an existing slot, so a caller has to filter out the -1 of FirstEmpty. In a row
// of four with gap 1, two slots from slot 0 give x -1.0.
engine::Vec3 CabinSlots::Place(int firstSlot, int slotCount) const {
    engine::Vec3 place = slots_[static_cast<size_t>(firstSlot)].position;
    if (slotCount == 2) {
        place.x += gap_ * 0.5f;
    }
    return place;
}

std::optional<engine::Vec3> CabinSlots::PlaceOf(const Character_Ctl& character) const {
    for (size_t k = 0; k < slots_.size(); ++k) {
        if (slots_[k].character == &character) {
            return Place(static_cast<int>(k), character.positions);
        }
    }
    return std::nullopt;
}

// Overwrites whoever stands there, so the caller has to check for room first.
void CabinSlots::Take(int firstSlot, Character_Ctl& character) {
    int last = std::min(firstSlot + character.positions, size());
    for (int k = firstSlot; k < last; ++k) {
        slots_[static_cast<size_t>(k)].character = &character;
    }
    emptySpaces_ -= character.positions;
}

void CabinSlots::Remove(const Character_Ctl& character) {
    for (PositionAndChar& slot : slots_) {
        if (slot.character == &character) {
            slot.character = nullptr;
            ++emptySpaces_;
        }
    }
}

bool CabinSlots::AnyBoundFor(const Floor_Ctl& floor) const {
    return std::any_of(slots_.begin(), slots_.end(), [&](const PositionAndChar& slot) {
        return slot.character != nullptr && slot.character->destinationFloor == &floor;
    });
}

int CabinSlots::SpecialSlots() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const PositionAndChar& slot) {
            return slot.character != nullptr && slot.character->character != nullptr &&
                   slot.character->character->isSpecialChar;
        }));
}

bool CabinSlots::Compact(const Moved& moved) {
    bool anyMoved = false;
    int n = size();
    for (int i = 0; i + 1 < n; ++i) {
        size_t here = static_cast<size_t>(i);
        Character_Ctl* rider = slots_[here + 1].character;
        if (slots_[here].character != nullptr || rider == nullptr) {
            continue;
        }
        // The row (empty, A, A, B) becomes (A, A, empty, B), then (A, A, B, empty). A two-slot
        // rider's middle slot keeps its pointer; just the far one is cleared.
        bool twoSlots = rider->positions == 2 && i + 2 < n && slots_[here + 2].character == rider;
        slots_[here].character = rider;
        if (twoSlots) {
            slots_[here + 2].character = nullptr;
        } else {
            slots_[here + 1].character = nullptr;
        }
        if (moved) {
            moved(*rider, i, twoSlots ? 2 : 1);
        }
        anyMoved = true;
        // The loop's increment makes this 0, so a gap opened by the move is found again.
        i = -1;
    }
    return anyMoved;
}
