#pragma once

#include <vector>

#include "common/PositionAndChar.h"
#include "engine/core/Component.h"
#include "engine/core/Events.h"
#include "engine/coroutines/Task.h"
#include "engine/math/Vec3.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

struct FloorSO;
class Character_Ctl;

// One floor of the hotel: the room it shows and the queue of guests waiting at the
// elevator door. The queue is a fixed row of slots, slot 0 next to the door and the rest
// running leftwards `gap` apart; its occupied slots always form one unbroken run from
// slot 0 (pair blending restores the run when its moves end). A guest who finds no room
// raises OnOverflow, on which the match ends with this floor named as the full one; a
// delivered guest raises OnGuestDelivered with its coins. The floor never calls the match
// for either: the match controller subscribes to every floor.
class Floor_Ctl : public engine::Component {
public:
    // The room; assigned by the match set-up before Setup.
    const FloorSO* floor = nullptr;
    // 1 to 5, bottom up; the number on the guests' bubbles.
    int floorNumber = 0;
    // Authored marker; nothing reads it.
    engine::GameObject* posMarker = nullptr;
    // Where guests appear, and where delivered guests walk off.
    engine::Transform* entryPoint = nullptr;
    // Where guests leaving the elevator here walk to.
    engine::Transform* exitPoint = nullptr;
    // Slot 0, the head of the queue.
    engine::Transform* firstPos = nullptr;
    int positionOnFloor = 0;
    float gap = 0.0f;
    // Coin factor of deliveries here; the coin sucker sets it to 0 while it acts.
    int points = 0;
    std::vector<PositionAndChar> positions;
    // This floor's elevator door picture, faded with the cabin door.
    engine::SpriteRenderer* floorDoorSprite = nullptr;
    // The overflow warning shown on this floor, if any.
    engine::GameObject* siren = nullptr;

    // Local position of the room's art inside the floor.
    static constexpr engine::Vec3 floorArtOffset{0.031f, 0.0f, 0.0f};
    // The siren shows from this first free slot index on.
    static constexpr int sirenFreeIndex = 5;

    // A guest found no room here (raised once per guest that does not fit).
    engine::Events<Floor_Ctl&>& OnOverflow() { return onOverflow_; }
    // A guest delivered here is paid: the guest and its coins (0 when robbed).
    engine::Events<Character_Ctl&, int>& OnGuestDelivered() { return onGuestDelivered_; }

    // Takes the room's gap and points and the rules' slot count (positionsPerFloor), lays
    // out the slots and shows the room's art. Needs the game manager for the rules: without
    // one it logs an error and does nothing.
    void Setup();
    // The same with `slotCount` slots, for a floor set up without the game manager.
    void Setup(int slotCount);
    void AddCharacter(Character_Ctl& character);
    // Puts a guest who did not get into the elevator back at the head of the queue.
    void InsertCharAtFirstPos(Character_Ctl& character);
    // The queue moves n slots towards the elevator.
    void MoveRow(int n);
    // Room is made for n slots at the head.
    void MoveRowBack(int n);
    // The first empty slot, or -1 when every slot is taken.
    int GetFreePositionIndex() const;
    // The first slot holding the guest, or -1.
    int GetCharacterIndex(const Character_Ctl& character) const;
    // Where the guest stands in the queue (midway between its slots for a two-slot guest);
    // zero, with a warning, for a guest not in the queue.
    engine::Vec3 GetCharacterPosition(const Character_Ctl& character);
    // Occupied slots; a two-slot guest counts twice.
    int GetNumberOfCharactersOnFloor() const;
    // Empties the queue; the guests stay, their triggers on, for the clean-floor sweep.
    void ClearFloorPositions();
    // Merges neighbouring ordinary guests two by two, holding spawning meanwhile. Nothing in
    // the match starts it.
    engine::Task BlendCharsInPairs();
    void CompactQueue();
    // The guests from the arriving one to the head tilt once, shrinking in amplitude.
    void MakeWave(Character_Ctl& arriving);
    // Shows the siren from five slots' worth of guests, hides it below five.
    void EvaluateSiren();

private:
    engine::Vec3 SlotPosition(int index) const;
    void SendQueueToStandingPoints(int fromSlot);

    engine::Events<Floor_Ctl&> onOverflow_;
    engine::Events<Character_Ctl&, int> onGuestDelivered_;
};
