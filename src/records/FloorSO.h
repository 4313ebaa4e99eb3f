#pragma once

#include <string>

#include "records/CharacterSO.h"

namespace engine {
class Sprite;
struct Template;
}  // namespace engine

// A room: the theme a floor of the hotel shows, with the kind of guest it brings. Rooms
// are the files of "FloorsSO/StartingSet" and "FloorsSO/UnlockableSet".
struct FloorSO {
    // The room's key in every saved list and in the hotel layout. Required, unique.
    std::string floorName;
    // Carried by the record; nothing reads it.
    float speed = 3.0f;
    // Carried by the record; nothing reads it (the queue size is GameVars::positionsPerFloor).
    int positions = 10;
    // Horizontal spacing of the floor's queue slots, world units.
    float gap = 0.48f;
    // Coin factor of deliveries to a floor showing this room.
    int floorPoints = 1;
    // The room's art, built into the floor and shown when customising.
    const engine::Template* floorArt = nullptr;
    // The room's picture in the catalogue, gacha and customisation screens.
    const engine::Sprite* floorSprite = nullptr;
    // The normal guest kind this room brings into a match. Required.
    const CharacterSO* floorCharacter = nullptr;
    // Three guest pictures of the room's information panel.
    const engine::Sprite* char1 = nullptr;
    const engine::Sprite* char2 = nullptr;
    const engine::Sprite* char3 = nullptr;
    std::string displayName;
    std::string displayDesc;
    // The one field the game writes: cleared in memory when the room is first placed in
    // the hotel, never saved with the record.
    mutable bool neverEquipped = true;
    // Ordered after the other locked rooms, never unlocked at random.
    bool isSecret = false;

    template <class V>
    void VisitFields(V& v) {
        v("floorName", floorName);
        v("speed", speed);
        v("positions", positions);
        v("gap", gap);
        v("floorPoints", floorPoints);
        v("floorArt", floorArt);
        v("floorSprite", floorSprite);
        v("floorCharacter", floorCharacter);
        v("char1", char1);
        v("char2", char2);
        v("char3", char3);
        v("displayName", displayName);
        v("displayDesc", displayDesc);
        v("neverEquipped", neverEquipped);
        v("isSecret", isSecret);
    }
};
