#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace engine {
class AnimatorController;
class Sprite;
}  // namespace engine

// Where the "Gameplay" scene puts things, as assets/layouts/Gameplay.json writes it. World
// units; points are [x, y] (z is 0). Pictures and animators are named by resource path
// ("art/building/hotel_back") and loaded with the layout; colours are the palette's. Every
// member is required: SceneContent refuses a file that leaves one out.
struct GameplayLayout {
    // One floor of the hotel, listed from the bottom floor up.
    struct Floor {
        // 1 to 5, bottom up.
        int floorNumber = 0;
        // World y of the floor: where its guests stand and the car stops.
        float height = 0.0f;
        // Points local to the floor.
        engine::Vec3 entryPoint;
        engine::Vec3 exitPoint;
        engine::Vec3 firstPos;
        engine::Vec3 posMarker;
        // The floor's elevator door picture, by its lower-left corner.
        engine::Vec3 doorPosition;

        template <class V>
        void VisitFields(V& v) {
            v("floorNumber", floorNumber);
            v("height", height);
            v("entryPoint", entryPoint);
            v("exitPoint", exitPoint);
            v("firstPos", firstPos);
            v("posMarker", posMarker);
            v("doorPosition", doorPosition);
        }
    };

    // The car in the shaft and the cabin it carries.
    struct Elevator {
        // World x of the shaft.
        float shaftX = 0.0f;
        // The cabin's place on the car; its slots stand 0.68 below the cabin's origin.
        engine::Vec3 cabinOffset;
        // Points below are local to the cabin.
        const engine::Sprite* cabinSprite = nullptr;
        engine::Vec3 cabinArtPosition;
        // On the cabin's art: turns the cogs while the car moves.
        const engine::AnimatorController* animator = nullptr;
        // The door object's x divides the floor side from the cabin side.
        const engine::Sprite* doorSprite = nullptr;
        engine::Vec3 doorPosition;
        const engine::Sprite* cogSprite = nullptr;
        engine::Vec3 leftCog;
        engine::Vec3 rightCog;
        // Degrees per second.
        float cogSpeed = 0.0f;
        engine::Vec3 snapSpritePosition;
        // The rating's word, placed on its picture, with its size and colour.
        engine::Vec3 snapWordPosition;
        float snapWordSize = 0.0f;
        engine::Color snapWordColor;
        std::vector<engine::Vec3> statusIcons;
        std::vector<const engine::Sprite*> perfectSprites;
        std::vector<const engine::Sprite*> goodSprites;
        std::vector<const engine::Sprite*> mehSprites;
        // The trigger box hotel events use, centred on the cabin.
        engine::Vec3 colliderSize;

        template <class V>
        void VisitFields(V& v) {
            v("shaftX", shaftX);
            v("cabinOffset", cabinOffset);
            v("cabinSprite", cabinSprite);
            v("cabinArtPosition", cabinArtPosition);
            v("animator", animator);
            v("doorSprite", doorSprite);
            v("doorPosition", doorPosition);
            v("cogSprite", cogSprite);
            v("leftCog", leftCog);
            v("rightCog", rightCog);
            v("cogSpeed", cogSpeed);
            v("snapSpritePosition", snapSpritePosition);
            v("snapWordPosition", snapWordPosition);
            v("snapWordSize", snapWordSize);
            v("snapWordColor", snapWordColor);
            v("statusIcons", statusIcons);
            v("perfectSprites", perfectSprites);
            v("goodSprites", goodSprites);
            v("mehSprites", mehSprites);
            v("colliderSize", colliderSize);
        }
    };

    // The camera's starting view, from afar, and the area its zoom frames.
    struct Camera {
        engine::Vec3 position;
        float orthographicSize = 0.0f;
        // Behind the sky, where a wide screen shows past it.
        engine::Color background;
        const engine::Sprite* framedAreaSprite = nullptr;
        engine::Vec3 framedAreaPosition;

        template <class V>
        void VisitFields(V& v) {
            v("position", position);
            v("orthographicSize", orthographicSize);
            v("background", background);
            v("framedAreaSprite", framedAreaSprite);
            v("framedAreaPosition", framedAreaPosition);
        }
    };

    // The building's back wall with the shaft, by its bottom centre.
    const engine::Sprite* buildingSprite = nullptr;
    engine::Vec3 buildingPosition;
    // The shaft goes on past the end floors, as far as the car can go (half a floor): into
    // the machine room on the roof (placed by its bottom centre) and the pit under the
    // ground floor (by its top centre), both over the back wall and behind the car.
    const engine::Sprite* machineRoomSprite = nullptr;
    engine::Vec3 machineRoomPosition;
    const engine::Sprite* pitSprite = nullptr;
    engine::Vec3 pitPosition;
    // The building's closed front, which fades away as the camera zooms in.
    const engine::Sprite* facadeSprite = nullptr;
    std::vector<Floor> floors;
    const engine::Sprite* floorDoorSprite = nullptr;
    // Each floor's number, painted on the shaft above its door: its place from the door's,
    // its height and colour.
    engine::Vec3 floorNumberOffset;
    float floorNumberSize = 0.0f;
    engine::Color floorNumberColor;
    Elevator elevator;
    Camera camera;
    // The night sky behind everything, by its centre.
    const engine::Sprite* skySprite = nullptr;
    engine::Vec3 skyPosition;
    // Coin bursts the pool makes in advance.
    int numberOfCoinParticles = 0;

    template <class V>
    void VisitFields(V& v) {
        v("buildingSprite", buildingSprite);
        v("buildingPosition", buildingPosition);
        v("machineRoomSprite", machineRoomSprite);
        v("machineRoomPosition", machineRoomPosition);
        v("pitSprite", pitSprite);
        v("pitPosition", pitPosition);
        v("facadeSprite", facadeSprite);
        v("floors", floors);
        v("floorDoorSprite", floorDoorSprite);
        v("floorNumberOffset", floorNumberOffset);
        v("floorNumberSize", floorNumberSize);
        v("floorNumberColor", floorNumberColor);
        v("elevator", elevator);
        v("camera", camera);
        v("skySprite", skySprite);
        v("skyPosition", skyPosition);
        v("numberOfCoinParticles", numberOfCoinParticles);
    }
};
