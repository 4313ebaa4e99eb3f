/*
 * Builds the main menu's object tree in one pass and wires two controllers, the logo's and the
 * menu's, by storing the address of each built piece in their fields. The tree is made under an
 * inactive root: first the world pictures and camera, then the canvas with the logo and menu
 * layer, then the intro timeline and the scene cover. Places, sprites and animators come from the
 * loaded layout, while captions and starting texts are written here. Activating the root is the
 * last step, so a new piece must be built and wired before it.
 */
#include "scenes/MainMenuScene.h"

#include <string>

#include "audio/BaseAudio.h"
#include "audio/GameSounds.h"
#include "common/DrawOrder.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/FunctionsToCallFromIntroAC.h"
#include "frontend/MainLogo.h"
#include "frontend/MainMenu_UI_Ctl.h"
#include "scenes/MissionRowBuilder.h"
#include "scenes/PopupScreens.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"
#include "scenes/WorldBuilder.h"

namespace {

using engine::GameObject;

// The night view: sky, hotel, clouds and camera; the logo's controller takes the clouds.
void BuildWorld(GameObject& root, const MainMenuLayout& layout, MainLogo& logo) {
    WorldBuilder::Picture(root, "NightSky", layout.skySprite, layout.skyPosition, DrawOrder::sky);
    engine::SpriteRenderer& hotel = WorldBuilder::Picture(
        root, "Hotel", layout.buildingSprite, layout.buildingPosition, DrawOrder::building);
    // The layout's animator pointers are dereferenced unchecked here and below, so the layout must
    // be fully loaded before a build.
    logo.building = &hotel.gameObject().AddComponent<engine::Animator>(*layout.buildingAnimator);
    logo.cloudLeft = &WorldBuilder::Picture(root, "CloudLeft", layout.cloudSprite, layout.cloudLeft,
                                            DrawOrder::cloud)
                          .gameObject();
    logo.cloudRight = &WorldBuilder::Picture(root, "CloudRight", layout.cloudSprite,
                                             layout.cloudRight, DrawOrder::cloud)
                           .gameObject();
    // A scale of -1 on x flips the shared cloud sprite, so one picture serves both sides.
    logo.cloudRight->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    // Only x and y come from the layout; z is fixed at -1, so a z written in the layout's camera
    // position has no effect.
    GameObject& cameraObject = WorldBuilder::Node(
        root, "Camera", {layout.cameraPosition.x, layout.cameraPosition.y, -1.0f});
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(layout.cameraSize);
    camera.SetBackgroundColor(layout.background);
}

// A round button with its icon and caption.
engine::Button& RoundButton(GameObject& parent, const char* name,
                            const MainMenuLayout::RoundButton& layout, const char* caption,
                            const GameServices& services) {
    engine::Button& button = UiBuilder::ButtonPicture(parent, name, layout.button, services.sounds);
    // The icon lies over the button's own picture, so it is taken out of hit testing and leaves
    // presses to the button.
    UiBuilder::Picture(button.gameObject(), "Icon", layout.icon).SetRaycastTarget(false);
    UiBuilder::Label(button.gameObject(), "Caption", caption, layout.caption);
    return button;
}

// Adds the layout's one shared mark picture to a button, at the same place on each. It starts
// hidden and ignores presses; the returned object is what the menu controller keeps to switch it
// on.
GameObject& Mark(engine::Button& button, const MainMenuLayout& layout) {
    engine::Image& mark = UiBuilder::Picture(button.gameObject(), "Mark", layout.mark);
    mark.SetRaycastTarget(false);
    mark.gameObject().SetActive(false);
    return mark.gameObject();
}

// Fills the menu controller's mission fields. The panel's animator sits on a holder filling the
// menu area, with the shade and the card both under it, so one animator can drive the two
// together. The shade is made before the card.
void BuildMissionPanel(GameObject& menuArea, const MainMenuLayout::MissionPanel& layout,
                       const MissionRowLayout& row, MainMenu_UI_Ctl& menu,
                       const GameServices& services) {
    GameObject& holder = UiBuilder::Element(menuArea, "MissionPanel", UiBuilder::Fill());
    menu.missionPanelAC = &holder.AddComponent<engine::Animator>(*layout.animator);
    UiBuilder::Backdrop(holder, "Shade", layout.shade);
    GameObject& card = *UiBuilder::Card(holder, "Panel", layout.card, "MISSIONS").card;
    menu.hideMissionsButton =
        &UiBuilder::ButtonPicture(card, "CloseButton", layout.closeButton, services.sounds);
    UiBuilder::Label(card, "CounterCaption", "Done", layout.counterCaption);
    // The counter and the countdown below start with placeholder texts; the controller gets
    // pointers to both labels so that it can rewrite them.
    menu.missionTextCounter = &UiBuilder::Label(card, "Counter", "0/3", layout.counter);
    UiBuilder::Label(card, "TimeCaption", "New missions in", layout.timeCaption);
    menu.timeLeftText = &UiBuilder::Label(card, "TimeLeft", "00:00:00", layout.time);
    GameObject& rows = UiBuilder::Element(card, "Rows", layout.rows);

    // The controller has a separate numbered field per mission, so these tables hold the addresses
    // of those fields in row order. Row index 1, for example, writes mission2Text, fillBarMission2
    // and ReplaceMission2Button. A fourth row would need an entry in every table as well as a
    // higher loop limit.
    engine::Text** texts[] = {&menu.mission1Text, &menu.mission2Text, &menu.mission3Text};
    engine::Image** fills[] = {&menu.fillBarMission1, &menu.fillBarMission2, &menu.fillBarMission3};
    engine::Text** rewards[] = {&menu.mission1Reward, &menu.mission2Reward, &menu.mission3Reward};
    engine::Button** replaces[] = {&menu.ReplaceMission1Button, &menu.ReplaceMission2Button,
                                   &menu.ReplaceMission3Button};
    GameObject** actives[] = {&menu.mission1ActiveGO, &menu.mission2ActiveGO,
                              &menu.mission3ActiveGO};
    GameObject** finisheds[] = {&menu.mission1FinishedGO, &menu.mission2FinishedGO,
                                &menu.mission3FinishedGO};
    for (int i = 0; i < 3; ++i) {
        auto at = static_cast<size_t>(i);
        MissionRowBuilder::Parts parts =
            MissionRowBuilder::Build(rows, row, i, {true, true}, services);
        *texts[at] = parts.text;
        *fills[at] = parts.fill;
        *rewards[at] = parts.reward;
        *replaces[at] = parts.replace;
        *actives[at] = parts.active;
        *finisheds[at] = parts.finished;
        // Unlike the other parts, the progress texts are already an indexed member, so no address
        // table is needed.
        menu.progressTexts[at] = parts.progress;
        // The menu replaces missions through the offer only.
        parts.replaceDebug->gameObject().SetActive(false);
    }
}

// Builds the logo and the menu as two separate branches of one canvas, so hiding the menu layer at
// the end leaves the logo alone.
void BuildMenu(GameObject& root, const SceneContent& content, MainMenu_UI_Ctl& menu, MainLogo& logo,
               const GameServices& services) {
    const MainMenuLayout& layout = content.Screens().mainMenu;
    GameObject& canvas = root.engine().CreateGameObject("MenuCanvas", &root);
    canvas.AddComponent<engine::Canvas>();

    GameObject& logoArea = UiBuilder::SafeArea(canvas, "LogoArea");
    GameObject& logoPlace = UiBuilder::Element(logoArea, "Logo", layout.logo.place);
    // The outer element has already taken the logo's place, so a copy of the layout is set to fill
    // it. Using the original place again would apply the offset twice.
    UiBuilder::PictureLayout sign = layout.logo;
    sign.place = UiBuilder::Fill();
    engine::Image& plate = UiBuilder::Picture(logoPlace, "Sign", sign);
    plate.SetRaycastTarget(false);
    UiBuilder::Label(plate.gameObject(), "Name", UiBuilder::Fill(), "BELLHOP", layout.logoTitle);
    logo.logo = &logoPlace;
    // The animator is on the outer element, so the sign and the name written on it move as one.
    logo.anim = &logoPlace.AddComponent<engine::Animator>(*layout.logoAnimator);

    GameObject& menuLayer = UiBuilder::Element(canvas, "Menu", UiBuilder::Fill());
    // Despite its name, this field gets the menu layer, not the canvas object; switching the
    // canvas itself would take the logo along.
    menu.canvasTransform = &menuLayer;
    GameObject& area = UiBuilder::SafeArea(menuLayer, "SafeArea");
    menu.coinsText = &UiBuilder::BalancePlate(area, "Coins", layout.coins);
    menu.hardCurrencyText = &UiBuilder::BalancePlate(area, "Gems", layout.gems);
    // The balance builder returns only the amount's text, so the plate is reached as its parent.
    // This relies on the text being a direct child of the plate.
    GameObject& coinsPlate = *menu.coinsText->gameObject().parent();
    menu.getFreeCoins =
        &UiBuilder::ButtonPicture(coinsPlate, "GetFreeCoins", layout.coinsPlus, services.sounds);

    menu.showMissionsButton =
        &RoundButton(area, "MissionsButton", layout.missions, "Missions", services);
    menu.shopButton = &RoundButton(area, "CatalogueButton", layout.catalogue, "Rooms", services);
    menu.goToCustomization =
        &RoundButton(area, "CustomizeButton", layout.customize, "Hotel", services);
    menu.notificationCustomizeGO = &Mark(*menu.goToCustomization, layout);
    menu.gachaButton = &RoundButton(area, "GachaButton", layout.gacha, "Gacha", services);
    menu.notificationGachaGO = &Mark(*menu.gachaButton, layout);
    menu.settingsButton =
        &RoundButton(area, "SettingsButton", layout.settings, "Settings", services);
    menu.playButton =
        &UiBuilder::PillButton(area, "PlayButton", layout.play, "PLAY", services.sounds);

    menu.devButton = &UiBuilder::ButtonPanel(area, "DevButton", layout.devButton, services.sounds);

    BuildMissionPanel(area, layout.missionPanel, content.Screens().missionScreens.row, menu,
                      services);
    // Hidden until the intro or the return from a match shows it.
    menuLayer.SetActive(false);
}

}  // namespace

// The layout and the services must be ready before the call, and the root comes back active with
// its controllers attached.
void MainMenuScene::Build(GameObject& root, const GameServices& services,
                          const SceneContent& content) {
    const MainMenuLayout& layout = content.Screens().mainMenu;
    // Built inactive: every controller wakes with its fields filled.
    root.SetActive(false);
    MainLogo& logo = root.AddComponent<MainLogo>();
    BuildWorld(root, layout, logo);
    GameObject& menuObject = WorldBuilder::Node(root, "MainMenu");
    MainMenu_UI_Ctl& menu = menuObject.AddComponent<MainMenu_UI_Ctl>(services);
    BuildMenu(root, content, menu, logo, services);

    GameObject& intro = WorldBuilder::Node(root, "Intro");
    menu.introAnimator = &intro.AddComponent<engine::Animator>(*layout.introAnimator);
    auto& hooks = intro.AddComponent<FunctionsToCallFromIntroAC>();
    // Without sounds there is no clip to play, so no audio source is added and the hook's field
    // keeps its initial value.
    if (services.sounds != nullptr) {
        hooks.introSfxAudioSource =
            &BaseAudio::AddAudioSource(intro, services.sounds->Get(GameSounds::Effect::PopupVoice),
                                       BaseAudio::AudioChannel::SndFx);
    }
    PopupScreens::BuildFader(root, content);
    root.SetActive(true);
}
