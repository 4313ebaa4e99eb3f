/*
 * Builds the playable world and the match's controllers, then joins them by filling the
 * controllers' fields. The root is inactive throughout: the match object comes first, then the
 * pool, the building with its floors and elevator, the camera, the interface, the event parts and
 * the fader. The match controller gathers the floors, the elevator and the canvas, while the input
 * shares the same elevator. Activating the root is the last step, so anything a controller needs
 * on waking must be set before it.
 */
#include "scenes/GameplayScene.h"

#include <string>

#include "audio/InGameAudioManager.h"
#include "common/DrawOrder.h"
#include "common/PoolManager.h"
#include "elevator/Elevator_Ctl.h"
#include "elevator/Elevator_Visual.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "events/HotelEvent_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "match/CameraAnim_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "match/Input_Ctl.h"
#include "match/UI_Ctl.h"
#include "scenes/EventSceneParts.h"
#include "scenes/GameplayHud.h"
#include "scenes/GameplayTemplates.h"
#include "scenes/PopupScreens.h"
#include "scenes/SceneContent.h"
#include "scenes/WorldBuilder.h"

namespace {

using engine::GameObject;

// Makes one node for each floor in the layout and returns the floor components in the same order,
// bottom floor first. A floor numbered 3 becomes "Floor 3" under the building, and its points,
// door and number hang from it.
std::vector<Floor_Ctl*> BuildFloors(GameObject& building, const SceneContent& content) {
    const GameplayLayout& layout = content.Gameplay();
    std::vector<Floor_Ctl*> floors;
    for (const GameplayLayout::Floor& place : layout.floors) {
        GameObject& object = WorldBuilder::Node(
            building, "Floor " + std::to_string(place.floorNumber), {0.0f, place.height, 0.0f});
        Floor_Ctl& floor = object.AddComponent<Floor_Ctl>();
        floor.floorNumber = place.floorNumber;
        floor.posMarker = &WorldBuilder::Node(object, "PosMarker", place.posMarker);
        floor.entryPoint = &WorldBuilder::Node(object, "EntryPoint", place.entryPoint).transform();
        floor.exitPoint = &WorldBuilder::Node(object, "ExitPoint", place.exitPoint).transform();
        floor.firstPos = &WorldBuilder::Node(object, "FirstPos", place.firstPos).transform();
        // The elevator waits open at the lowest floor when the match starts.
        bool open = floors.empty();
        // The list is still empty only on the first pass, so the first floor's door gets alpha 0
        // and the others 1. Five floors give 0, 1, 1, 1, 1. The open door is still created, only
        // transparent, so it can be faded in later.
        floor.floorDoorSprite =
            &WorldBuilder::Picture(object, "FloorDoor", layout.floorDoorSprite, place.doorPosition,
                                   DrawOrder::door, open ? 0.0f : 1.0f);
        // The number's place is the door's plus the offset: a door at (1, 0) with an offset of
        // (0.5, 2) puts it at (1.5, 2). It hangs from the floor and not from the door, so fading
        // the door leaves it visible.
        engine::TextMesh& number =
            WorldBuilder::Node(object, "FloorNumber", place.doorPosition + layout.floorNumberOffset)
                .AddComponent<engine::TextMesh>();
        number.SetText(std::to_string(place.floorNumber));
        number.SetFontSize(layout.floorNumberSize);
        number.SetColor(layout.floorNumberColor);
        number.SetSortingOrder(DrawOrder::door);
        // Must stay after the door is made: adding the floor sooner would make the list non-empty
        // on the first pass, and the lowest door would start closed.
        floors.push_back(&floor);
    }
    return floors;
}

// Builds the car with the cabin as its child. The controller, the trigger box, the door and the
// rating all sit on or under the cabin, so they travel with it.
Elevator_Ctl& BuildElevator(GameObject& building, const SceneContent& content) {
    const GameplayLayout& layout = content.Gameplay();
    const GameplayLayout::Elevator& place = layout.elevator;
    // The car starts level with the first floor listed, the same one whose door BuildFloors leaves
    // open. The layout must hold at least one floor, as front() has no meaning on an empty list.
    GameObject& car = WorldBuilder::Node(building, "Elevator",
                                         {place.shaftX, layout.floors.front().height, 0.0f});
    GameObject& cabin = WorldBuilder::Node(car, "Cabin", place.cabinOffset);
    engine::BoxCollider2D& box = cabin.AddComponent<engine::BoxCollider2D>();
    box.SetIsTrigger(true);
    box.SetSize({place.colliderSize.x, place.colliderSize.y});
    // Raises the box by half its height so that its bottom edge is level with the art's position.
    // With the art at y = -1 and a height of 3, the offset is 0.5 and the box runs from -1 to 2.
    box.SetOffset({0.0f, place.cabinArtPosition.y + place.colliderSize.y * 0.5f});
    cabin.AddComponent<engine::Rigidbody2D>();
    Elevator_Ctl& elevator = cabin.AddComponent<Elevator_Ctl>();

    engine::SpriteRenderer& art = WorldBuilder::Picture(cabin, "Art", place.cabinSprite,
                                                        place.cabinArtPosition, DrawOrder::cabin);
    Elevator_Visual& visual = art.gameObject().AddComponent<Elevator_Visual>();
    // The animator controller is dereferenced here, so the layout must have one loaded by now.
    visual.AnimationController = &art.gameObject().AddComponent<engine::Animator>(*place.animator);
    // The layout gives the cogs relative to the cabin, but they hang from the art, so the art's
    // position is taken off. A cog at (1, 2) with the art at (0, -1) is placed at (1, 3) on the
    // art, which is (1, 2) on the cabin again.
    visual.LeftCog = &WorldBuilder::Picture(art.gameObject(), "LeftCog", place.cogSprite,
                                            place.leftCog - place.cabinArtPosition, DrawOrder::cog)
                          .gameObject();
    visual.RightCog =
        &WorldBuilder::Picture(art.gameObject(), "RightCog", place.cogSprite,
                               place.rightCog - place.cabinArtPosition, DrawOrder::cog)
             .gameObject();
    visual.CogSpeed = place.cogSpeed;

    // Alpha 0 matches the open door of the starting floor. The object is there all the same, and
    // its x still divides the floor side from the cabin side.
    elevator.doorSpriteR = &WorldBuilder::Picture(cabin, "Door", place.doorSprite,
                                                  place.doorPosition, DrawOrder::door, 0.0f);
    elevator.door = &elevator.doorSpriteR->gameObject();
    // Starts with no picture and fully transparent. The pictures for it are in the three lists
    // handed over below.
    elevator.snapSprite = &WorldBuilder::Picture(
        cabin, "SnapSprite", nullptr, place.snapSpritePosition, DrawOrder::stopRating, 0.0f);
    GameObject& word =
        WorldBuilder::Node(elevator.snapSprite->gameObject(), "Word", place.snapWordPosition);
    elevator.snapWord = &word.AddComponent<engine::TextMesh>();
    elevator.snapWord->SetFontSize(place.snapWordSize);
    // The word has a colour of its own, so it is made transparent separately from the picture it
    // lies on. Its red, green and blue are already the layout's, and raising the alpha is enough
    // to show it.
    elevator.snapWord->SetColor(place.snapWordColor.WithAlpha(0.0f));
    elevator.snapWord->SetSortingOrder(DrawOrder::stopRating);
    elevator.perfectSprites = place.perfectSprites;
    elevator.goodSprites = place.goodSprites;
    elevator.mehSprites = place.mehSprites;
    // One holder for each point in the layout, in the layout's order and with no picture yet.
    // Names count from 1, so index 0 is "StatusIcon 1".
    for (size_t i = 0; i < place.statusIcons.size(); ++i) {
        elevator.statusIcons.push_back(
            &WorldBuilder::Picture(cabin, "StatusIcon " + std::to_string(i + 1), nullptr,
                                   place.statusIcons[i], DrawOrder::cabinStatusIcon));
    }
    return elevator;
}

void BuildCamera(GameObject& root, const SceneContent& content) {
    const GameplayLayout::Camera& place = content.Gameplay().camera;
    // Drawn with alpha 0: the picture is never seen at this setting and serves only to mark out
    // the area the camera should show.
    engine::SpriteRenderer& framed =
        WorldBuilder::Picture(root, "FramedArea", place.framedAreaSprite, place.framedAreaPosition,
                              DrawOrder::framedArea, 0.0f);
    // The shake moves the rig; the camera zooms in it.
    GameObject& rig = WorldBuilder::Node(root, "CameraRig");
    // Only x and y come from the layout. The z is fixed at -1, off the z = 0 plane on which the
    // layout's points lie.
    GameObject& object =
        WorldBuilder::Node(rig, "Camera", {place.position.x, place.position.y, -1.0f});
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(place.orthographicSize);
    camera.SetBackgroundColor(place.background);
    CameraAnim_Ctl& animation = object.AddComponent<CameraAnim_Ctl>();
    animation.camera = &camera;
    // This is the rig's transform, not the camera's own as the name might suggest. Passing the
    // camera's would leave the shake without its separate node.
    animation.camTransform = &rig.transform();
    animation.boundsToShowRef = &framed.gameObject();
}

}  // namespace

void GameplayScene::Build(GameObject& root, const GameServices& services,
                          const SceneContent& content) {
    engine::Engine& engine = root.engine();
    const GameplayLayout& layout = content.Gameplay();
    // Built inactive: every controller wakes once all the scene's fields are filled.
    root.SetActive(false);

    // The match's object comes first, so its input is read before the elevator moves.
    GameObject& matchObject = WorldBuilder::Node(root, "Match");
    UI_Ctl& ui = matchObject.AddComponent<UI_Ctl>(services);
    Input_Ctl& input = matchObject.AddComponent<Input_Ctl>();
    Gameplay_Ctl& match = matchObject.AddComponent<Gameplay_Ctl>(services);
    match.hotelEvent_Ctl = &matchObject.AddComponent<HotelEvent_Ctl>();
    match.inGameAudioManager = &matchObject.AddComponent<InGameAudioManager>(services.sounds);

    GameObject& poolObject = WorldBuilder::Node(root, "Pool");
    PoolManager& pool = poolObject.AddComponent<PoolManager>();
    pool.poolContainer = &poolObject;
    // Looked up by name, so GameplayTemplates::Register must have run on this engine before the
    // scene is built.
    pool.coinParticles = engine.templates().Find(GameplayTemplates::coinBurst);
    pool.siren = engine.templates().Find(GameplayTemplates::siren);
    pool.numberOfCoinParticles = layout.numberOfCoinParticles;

    WorldBuilder::Picture(root, "NightSky", layout.skySprite, layout.skyPosition, DrawOrder::sky);
    GameObject& building = WorldBuilder::Node(root, "Building", layout.buildingPosition);
    building.AddComponent<engine::SpriteRenderer>(layout.buildingSprite)
        .SetSortingOrder(DrawOrder::building);
    // The field takes the building's object, not its transform. The floors, the elevator, the
    // machine room and the pit all hang from this object.
    match.buildingTransform = &building;
    WorldBuilder::Picture(building, "MachineRoom", layout.machineRoomSprite,
                          layout.machineRoomPosition, DrawOrder::building);
    WorldBuilder::Picture(building, "Pit", layout.pitSprite, layout.pitPosition,
                          DrawOrder::building);
    match.floors = BuildFloors(building, content);
    match.elevator_Ctl = &BuildElevator(building, content);

    // Stands at the building's position but hangs from the root, so it covers the building without
    // being its child. The HUD builder leaves this field alone, which is why it is filled here.
    ui.hotelFacade = &WorldBuilder::Picture(root, "Facade", layout.facadeSprite,
                                            layout.buildingPosition, DrawOrder::facade);
    // Has to follow BuildElevator, which makes the elevator that the match and the input share.
    input.elevator_Ctl = match.elevator_Ctl;
    BuildCamera(root, content);
    match.uiCanvas = &GameplayHud::Build(root, content, services.sounds, ui, input);
    // Receives only the match and the records, so it comes after the match's floors, elevator and
    // canvas have been filled in.
    EventSceneParts::Build(match, services.records);
    PopupScreens::BuildFader(root, content);
    root.SetActive(true);
}
