/*
 * Builds the fixture's guest kinds, room record and floors by hand, without loading a scene. The
 * constructor fills the records, MakeFloor and Guest create objects in the engine that point to
 * them, and a test joins the two by adding a guest to a floor.
 */
#include "guests/GuestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"

GuestWorld::GuestWorld() {
    ninja.baseStatsSO = &stats;
    ninja.charClass = "Ninja";
    newlyweds.baseStatsSO = &stats;
    newlyweds.charClass = "Newlyweds";
    newlyweds.positions = 2;
    newlyweds.isSpecialChar = true;
    scientist.baseStatsSO = &stats;
    scientist.charClass = "Scientist";
    scientist.isSpecialChar = true;
    room.floorName = "Test";
    room.gap = gap;
    room.floorPoints = 2;
}

GuestWorld::~GuestWorld() = default;

Floor_Ctl& GuestWorld::MakeFloor(int slots, int floorNumber, float y) {
    engine::GameObject& object = engine.CreateGameObject("Floor");
    object.transform().SetPosition({0.0f, y, 0.0f});
    Floor_Ctl& floor = object.AddComponent<Floor_Ctl>();
    floor.floorNumber = floorNumber;
    engine::GameObject& head = engine.CreateGameObject("FirstPos", &object);
    engine::GameObject& entry = engine.CreateGameObject("EntryPoint", &object);
    // The markers are children with local positions, so they follow the floor to its height y.
    entry.transform().SetLocalPosition({entryX, 0.0f, 0.0f});
    engine::GameObject& exit = engine.CreateGameObject("ExitPoint", &object);
    exit.transform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
    floor.firstPos = &head.transform();
    floor.entryPoint = &entry.transform();
    floor.exitPoint = &exit.transform();
    floor.floor = &room;
    // Comes last because the slots are laid out from the head marker and the room's gap set above.
    floor.Setup(slots);
    return floor;
}

Character_Ctl& GuestWorld::Guest(const CharacterSO& kind) {
    engine::GameObject& object = engine.CreateGameObject(kind.charClass);
    Character_Ctl& guest = object.AddComponent<Character_Ctl>();
    guest.character = &kind;
    guest.charClass = kind.charClass;
    // Copied here so that the guest knows its slot count before it joins a floor: 2 for newlyweds.
    guest.positions = kind.positions;
    return guest;
}
