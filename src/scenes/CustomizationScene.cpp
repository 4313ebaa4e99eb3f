/*
 * Puts together the scene in which the player picks a room for each floor, by creating objects and
 * storing pointers to them in one Customize_Ctl. Build makes that controller first, then
 * BuildHotel adds the world part and BuildScreen the canvases, both writing into its fields. The
 * hotel's places come from the match's layout, while the customization layout adds the floors'
 * press areas, the shade and the screen parts. The whole tree stays inactive until the last step.
 */
#include "scenes/CustomizationScene.h"

#include <string>

#include "audio/AudioManager.h"
#include "audio/BaseAudio.h"
#include "audio/GameSounds.h"
#include "common/DrawOrder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/CameraAnim_Ctl.h"
#include "rooms/CustomizableFloorButton.h"
#include "rooms/Customize_Ctl.h"
#include "rooms/Custumize_UI_Ctl.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"
#include "scenes/WorldBuilder.h"

namespace {

using engine::GameObject;

// The click of a floor, on its own object; null in a run without sound.
engine::AudioSource* Click(GameObject& parent, const GameSounds* sounds) {
    // Without sounds no "Click" object is made either, and the floor's audioSource stays null, so
    // whatever plays it must allow for null.
    if (sounds == nullptr) {
        return nullptr;
    }
    auto& source =
        parent.engine().CreateGameObject("Click", &parent).AddComponent<engine::AudioSource>();
    source.SetClip(sounds->Get(GameSounds::Effect::ButtonClick));
    source.SetOutputAudioMixerGroup(
        AudioManager::GetAudioMixerGroup(BaseAudio::ChannelName(BaseAudio::AudioChannel::SndFx)));
    return &source;
}

// The hotel as a match shows it, each floor a button that shows its room.
void BuildHotel(GameObject& root, const SceneContent& content, const GameServices& services,
                Customize_Ctl& customize) {
    const GameplayLayout& hotel = content.Gameplay();
    const CustomizationLayout& layout = content.Screens().customization;
    WorldBuilder::Picture(root, "NightSky", hotel.skySprite, hotel.skyPosition, DrawOrder::sky);
    // Starts at 0.0f, so the sky is not darkened at first; the camera animation gets this renderer
    // below as its fade.
    engine::SpriteRenderer& shade =
        WorldBuilder::Picture(root, "Shade", layout.shadeSprite, layout.shadePosition,
                              DrawOrder::customizationShade, 0.0f);
    GameObject& building = WorldBuilder::Node(root, "Building", hotel.buildingPosition);
    building.AddComponent<engine::SpriteRenderer>(hotel.buildingSprite)
        .SetSortingOrder(DrawOrder::building);
    for (const GameplayLayout::Floor& place : hotel.floors) {
        // Floors are children of the building, so place.height counts from the building's
        // position, and moving the building carries the doors, numbers and press areas along.
        GameObject& floor = WorldBuilder::Node(
            building, "Floor " + std::to_string(place.floorNumber), {0.0f, place.height, 0.0f});
        // The building is one sprite shared by all floors, so each floor needs a box of its own to
        // tell which one was pressed.
        auto& box = floor.AddComponent<engine::BoxCollider2D>();
        box.SetSize(layout.floorButtonSize);
        box.SetOffset(layout.floorButtonOffset);
        auto& button = floor.AddComponent<CustomizableFloorButton>();
        // The button counts floors from 0, one less than the layout: the floor laid out as 3 gets
        // 2 here, while its object's name and the number on its door still say 3.
        button.floorNumber = place.floorNumber - 1;
        button.button = &floor.AddComponent<engine::Button>();
        button.audioSource = Click(floor, services.sounds);
        // Buttons are listed in the order of hotel.floors, so an index here equals the button's
        // floorNumber only while the layout lists the floors from 1 upwards without gaps.
        customize.floorButtons.push_back(&button);

        WorldBuilder::Picture(floor, "FloorDoor", hotel.floorDoorSprite, place.doorPosition,
                              DrawOrder::door);
        engine::TextMesh& number =
            WorldBuilder::Node(floor, "FloorNumber", place.doorPosition + hotel.floorNumberOffset)
                .AddComponent<engine::TextMesh>();
        number.SetText(std::to_string(place.floorNumber));
        number.SetFontSize(hotel.floorNumberSize);
        number.SetColor(hotel.floorNumberColor);
        number.SetSortingOrder(DrawOrder::door);
    }

    auto& front = root.AddComponent<Custumize_UI_Ctl>();
    // Hangs on the root and not on the building, so it has to be given the building's position
    // itself to line up with it.
    front.hotelFacade = &WorldBuilder::Picture(root, "Facade", hotel.facadeSprite,
                                               hotel.buildingPosition, DrawOrder::facade);
    customize.uI_Ctl = &front;

    const GameplayLayout::Camera& view = hotel.camera;
    // Serves as a measure rather than a picture: it is created at 0.0f like the shade, and its
    // object tells the camera animation which bounds to show.
    engine::SpriteRenderer& framed =
        WorldBuilder::Picture(root, "FramedArea", view.framedAreaSprite, view.framedAreaPosition,
                              DrawOrder::framedArea, 0.0f);
    // The animation receives the rig's transform, not the camera's. The camera's position from the
    // layout is local to the rig, so it is kept as an offset when the rig moves.
    GameObject& rig = WorldBuilder::Node(root, "CameraRig");
    GameObject& cameraObject =
        WorldBuilder::Node(rig, "Camera", {view.position.x, view.position.y, -1.0f});
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(view.orthographicSize);
    camera.SetBackgroundColor(view.background);
    auto& animation = cameraObject.AddComponent<CameraAnim_Ctl>();
    animation.camera = &camera;
    animation.camTransform = &rig.transform();
    animation.boundsToShowRef = &framed.gameObject();
    animation.fade = &shade;
}

void BuildScreen(GameObject& root, const CustomizationLayout& layout, const GameServices& services,
                 Customize_Ctl& customize) {
    GameObject& canvas = root.engine().CreateGameObject("Canvas", &root);
    canvas.AddComponent<engine::Canvas>();
    GameObject& area = UiBuilder::SafeArea(canvas, "SafeArea");
    // Holds the title, the hint and both buttons but not the fade, so switching this area off
    // leaves the fade usable.
    customize.uiSafeCanvas = &area;

    engine::Image& title = UiBuilder::Picture(area, "Title", layout.title.plate);
    UiBuilder::Label(title.gameObject(), "Text", "YOUR HOTEL", layout.title.text);
    UiBuilder::Label(area, "Hint", "Tap a floor to choose its room", layout.hint);
    customize.backButton =
        &UiBuilder::ButtonPicture(area, "BackButton", layout.backButton, services.sounds);
    customize.gachaButton = &UiBuilder::PillButton(area, "GachaButton", layout.gachaButton,
                                                   "Win more rooms", services.sounds);

    // A canvas of its own, outside the safe area, lets the fade reach the screen's edges and gives
    // it a separate sorting order. The image is inactive until the fade is needed, so it neither
    // hides the scene nor takes presses meant for it.
    GameObject& cover = root.engine().CreateGameObject("FadeCanvas", &root);
    cover.AddComponent<engine::Canvas>().SetSortingOrder(DrawOrder::fadeCanvas);
    customize.fadeImage = &UiBuilder::Backdrop(cover, "Fade", engine::Color::Black());
    customize.fadeImage->gameObject().SetActive(false);
}

}  // namespace

void CustomizationScene::Build(GameObject& root, const GameServices& services,
                               const SceneContent& content) {
    // Built inactive: the controllers wake with every field filled.
    root.SetActive(false);
    Customize_Ctl& customize = WorldBuilder::Node(root, "Customize").AddComponent<Customize_Ctl>();
    BuildHotel(root, content, services, customize);
    BuildScreen(root, content.Screens().customization, services, customize);
    root.SetActive(true);
}
