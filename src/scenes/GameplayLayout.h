#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec3.h"

// Where the "Gameplay" scene puts things, as assets/layouts/Gameplay.json writes it. World
// units; points are [x, y] (z is 0). Sprites are resource paths ("art/building/hotel_back").
// Every member is required: SceneContent refuses a file that leaves one out.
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
        std::string cabinSprite;
        engine::Vec3 cabinArtPosition;
        // The door object's x divides the floor side from the cabin side.
        std::string doorSprite;
        engine::Vec3 doorPosition;
        std::string cogSprite;
        engine::Vec3 leftCog;
        engine::Vec3 rightCog;
        // Degrees per second.
        float cogSpeed = 0.0f;
        engine::Vec3 snapSpritePosition;
        std::vector<engine::Vec3> statusIcons;
        std::vector<std::string> perfectSprites;
        std::vector<std::string> goodSprites;
        std::vector<std::string> mehSprites;
        // The trigger box hotel events use, centred on the cabin.
        engine::Vec3 colliderSize;

        template <class V>
        void VisitFields(V& v) {
            v("shaftX", shaftX);
            v("cabinOffset", cabinOffset);
            v("cabinSprite", cabinSprite);
            v("cabinArtPosition", cabinArtPosition);
            v("doorSprite", doorSprite);
            v("doorPosition", doorPosition);
            v("cogSprite", cogSprite);
            v("leftCog", leftCog);
            v("rightCog", rightCog);
            v("cogSpeed", cogSpeed);
            v("snapSpritePosition", snapSpritePosition);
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
        std::string framedAreaSprite;
        engine::Vec3 framedAreaPosition;

        template <class V>
        void VisitFields(V& v) {
            v("position", position);
            v("orthographicSize", orthographicSize);
            v("framedAreaSprite", framedAreaSprite);
            v("framedAreaPosition", framedAreaPosition);
        }
    };

    // The building's back wall with the shaft, by its bottom centre.
    std::string buildingSprite;
    engine::Vec3 buildingPosition;
    // The building's closed front, which fades away as the camera zooms in.
    std::string facadeSprite;
    std::vector<Floor> floors;
    std::string floorDoorSprite;
    Elevator elevator;
    Camera camera;
    // The night sky behind everything, by its centre.
    std::string skySprite;
    engine::Vec3 skyPosition;
    // Coin bursts the pool makes in advance.
    int numberOfCoinParticles = 0;

    template <class V>
    void VisitFields(V& v) {
        v("buildingSprite", buildingSprite);
        v("buildingPosition", buildingPosition);
        v("facadeSprite", facadeSprite);
        v("floors", floors);
        v("floorDoorSprite", floorDoorSprite);
        v("elevator", elevator);
        v("camera", camera);
        v("skySprite", skySprite);
        v("skyPosition", skyPosition);
        v("numberOfCoinParticles", numberOfCoinParticles);
    }
};
