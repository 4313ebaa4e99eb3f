#include "scenes/GameplayScene.h"

#include <string>

#include "audio/InGameAudioManager.h"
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
#include "match/PoolManager.h"
#include "match/UI_Ctl.h"
#include "scenes/EventSceneParts.h"
#include "scenes/GameplayHud.h"
#include "scenes/GameplayTemplates.h"
#include "scenes/SceneContent.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Drawing orders of the building, back to front (guests draw from 1 to about 26).
constexpr int skyOrder = -200;
constexpr int framedAreaOrder = -100;
constexpr int buildingOrder = -20;
constexpr int cabinOrder = -5;
constexpr int cogOrder = -4;
constexpr int doorOrder = 30;
constexpr int statusIconOrder = 35;
constexpr int snapSpriteOrder = 40;
constexpr int facadeOrder = 50;

// Each floor's number, painted on the shaft above its door.
constexpr Vec3 floorNumberOffset{0.55f, 1.45f, 0.0f};
constexpr float floorNumberSize = 0.22f;
constexpr engine::Color brass{0.851f, 0.643f, 0.255f};
// Behind the sky, where a wide screen shows past it.
const engine::Color night = engine::Color::FromHex("#1E2A4A");

GameObject& Node(GameObject& parent, std::string name, Vec3 localPosition) {
    GameObject& node = parent.engine().CreateGameObject(std::move(name), &parent);
    node.transform().SetLocalPosition(localPosition);
    return node;
}

engine::SpriteRenderer& Picture(GameObject& parent, std::string name, const engine::Sprite* sprite,
                                Vec3 localPosition, int order, float alpha = 1.0f) {
    GameObject& node = Node(parent, std::move(name), localPosition);
    engine::SpriteRenderer& renderer = node.AddComponent<engine::SpriteRenderer>(sprite);
    renderer.SetSortingOrder(order);
    renderer.SetColor(engine::Color::White().WithAlpha(alpha));
    return renderer;
}

std::vector<const engine::Sprite*> Pictures(const SceneContent& content,
                                            const std::vector<std::string>& paths) {
    std::vector<const engine::Sprite*> sprites;
    for (const std::string& path : paths) {
        sprites.push_back(content.Sprite(path));
    }
    return sprites;
}

std::vector<Floor_Ctl*> BuildFloors(GameObject& building, const SceneContent& content) {
    const GameplayLayout& layout = content.Gameplay();
    std::vector<Floor_Ctl*> floors;
    for (const GameplayLayout::Floor& place : layout.floors) {
        GameObject& object = Node(building, "Floor " + std::to_string(place.floorNumber),
                                  {0.0f, place.height, 0.0f});
        Floor_Ctl& floor = object.AddComponent<Floor_Ctl>();
        floor.floorNumber = place.floorNumber;
        floor.posMarker = &Node(object, "PosMarker", place.posMarker);
        floor.entryPoint = &Node(object, "EntryPoint", place.entryPoint).transform();
        floor.exitPoint = &Node(object, "ExitPoint", place.exitPoint).transform();
        floor.firstPos = &Node(object, "FirstPos", place.firstPos).transform();
        // The elevator waits open at the lowest floor when the match starts.
        bool open = floors.empty();
        floor.floorDoorSprite =
            &Picture(object, "FloorDoor", content.Sprite(layout.floorDoorSprite),
                     place.doorPosition, doorOrder, open ? 0.0f : 1.0f);
        engine::TextMesh& number =
            Node(object, "FloorNumber", place.doorPosition + floorNumberOffset)
                .AddComponent<engine::TextMesh>();
        number.SetText(std::to_string(place.floorNumber));
        number.SetFontSize(floorNumberSize);
        number.SetColor(brass);
        number.SetSortingOrder(doorOrder);
        floors.push_back(&floor);
    }
    return floors;
}

Elevator_Ctl& BuildElevator(GameObject& building, const SceneContent& content) {
    const GameplayLayout& layout = content.Gameplay();
    const GameplayLayout::Elevator& place = layout.elevator;
    GameObject& car =
        Node(building, "Elevator", {place.shaftX, layout.floors.front().height, 0.0f});
    GameObject& cabin = Node(car, "Cabin", place.cabinOffset);
    engine::BoxCollider2D& box = cabin.AddComponent<engine::BoxCollider2D>();
    box.SetIsTrigger(true);
    box.SetSize({place.colliderSize.x, place.colliderSize.y});
    box.SetOffset({0.0f, place.cabinArtPosition.y + place.colliderSize.y * 0.5f});
    cabin.AddComponent<engine::Rigidbody2D>();
    Elevator_Ctl& elevator = cabin.AddComponent<Elevator_Ctl>();

    engine::SpriteRenderer& art = Picture(cabin, "Art", content.Sprite(place.cabinSprite),
                                          place.cabinArtPosition, cabinOrder);
    Elevator_Visual& visual = art.gameObject().AddComponent<Elevator_Visual>();
    visual.AnimationController = &art.gameObject().AddComponent<engine::Animator>(
        *content.Animator(SceneContent::elevatorAnimator));
    const engine::Sprite* cog = content.Sprite(place.cogSprite);
    visual.LeftCog =
        &Picture(art.gameObject(), "LeftCog", cog, place.leftCog - place.cabinArtPosition, cogOrder)
             .gameObject();
    visual.RightCog = &Picture(art.gameObject(), "RightCog", cog,
                               place.rightCog - place.cabinArtPosition, cogOrder)
                           .gameObject();
    visual.CogSpeed = place.cogSpeed;

    elevator.doorSpriteR = &Picture(cabin, "Door", content.Sprite(place.doorSprite),
                                    place.doorPosition, doorOrder, 0.0f);
    elevator.door = &elevator.doorSpriteR->gameObject();
    elevator.snapSprite =
        &Picture(cabin, "SnapSprite", nullptr, place.snapSpritePosition, snapSpriteOrder, 0.0f);
    elevator.perfectSprites = Pictures(content, place.perfectSprites);
    elevator.goodSprites = Pictures(content, place.goodSprites);
    elevator.mehSprites = Pictures(content, place.mehSprites);
    for (size_t i = 0; i < place.statusIcons.size(); ++i) {
        elevator.statusIcons.push_back(&Picture(cabin, "StatusIcon " + std::to_string(i + 1),
                                                nullptr, place.statusIcons[i], statusIconOrder));
    }
    return elevator;
}

void BuildCamera(GameObject& root, const SceneContent& content) {
    const GameplayLayout::Camera& place = content.Gameplay().camera;
    engine::SpriteRenderer& framed =
        Picture(root, "FramedArea", content.Sprite(place.framedAreaSprite),
                place.framedAreaPosition, framedAreaOrder, 0.0f);
    // The shake moves the rig; the camera zooms in it.
    GameObject& rig = Node(root, "CameraRig", Vec3::Zero());
    GameObject& object = Node(rig, "Camera", {place.position.x, place.position.y, -1.0f});
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(place.orthographicSize);
    camera.SetBackgroundColor(night);
    CameraAnim_Ctl& animation = object.AddComponent<CameraAnim_Ctl>();
    animation.camera = &camera;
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
    GameObject& matchObject = Node(root, "Match", Vec3::Zero());
    UI_Ctl& ui = matchObject.AddComponent<UI_Ctl>(services);
    Input_Ctl& input = matchObject.AddComponent<Input_Ctl>();
    Gameplay_Ctl& match = matchObject.AddComponent<Gameplay_Ctl>(services);
    match.hotelEvent_Ctl = &matchObject.AddComponent<HotelEvent_Ctl>();
    match.inGameAudioManager = &matchObject.AddComponent<InGameAudioManager>(services.sounds);

    GameObject& poolObject = Node(root, "Pool", Vec3::Zero());
    PoolManager& pool = poolObject.AddComponent<PoolManager>();
    pool.poolContainer = &poolObject;
    pool.coinParticles = engine.templates().Find(GameplayTemplates::coinBurst);
    pool.siren = engine.templates().Find(GameplayTemplates::siren);
    pool.numberOfCoinParticles = layout.numberOfCoinParticles;

    Picture(root, "NightSky", content.Sprite(layout.skySprite), layout.skyPosition, skyOrder);
    GameObject& building = Node(root, "Building", layout.buildingPosition);
    building.AddComponent<engine::SpriteRenderer>(content.Sprite(layout.buildingSprite))
        .SetSortingOrder(buildingOrder);
    match.buildingTransform = &building;
    match.floors = BuildFloors(building, content);
    match.elevator_Ctl = &BuildElevator(building, content);

    ui.hotelFacade = &Picture(root, "Facade", content.Sprite(layout.facadeSprite),
                              layout.buildingPosition, facadeOrder);
    input.elevator_Ctl = match.elevator_Ctl;
    BuildCamera(root, content);
    match.uiCanvas = &GameplayHud::Build(root, content, ui, input);
    EventSceneParts::Build(match, services.records);
    root.SetActive(true);
}
