#include "scenes/GameplayHud.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "match/DirectionButton.h"
#include "match/Input_Ctl.h"
#include "match/UI_Ctl.h"
#include "scenes/UiBuilder.h"

namespace {

const engine::Color cream = engine::Color::FromHex("#F6E7C8");
const engine::Color wood = engine::Color::FromHex("#8A5A3B");
const engine::Color brass = engine::Color::FromHex("#D9A441");
const engine::Color carpet = engine::Color::FromHex("#B8383B");
const engine::Color night = engine::Color::FromHex("#1E2A4A");
const engine::Color electricity = engine::Color::FromHex("#7FE3FF").WithAlpha(0.8f);
const engine::Color cooldownShade{0.0f, 0.0f, 0.0f, 0.55f};
const engine::Color grey{0.25f, 0.25f, 0.28f, 0.0f};

// The bars' heights: about 8% and 14% of the design height.
constexpr float topBarHeight = 154.0f;
constexpr float bottomBarHeight = 269.0f;
constexpr float boosterSize = 150.0f;
constexpr float holdButtonSize = 220.0f;
// The hold buttons' arrows are drawn pointing the wrong way and stand turned half round;
// the scientist's flip turns them back, so each points the way its button now drives.
constexpr float arrowNormalAngle = 180.0f;

struct BoosterParts {
    engine::Button* button = nullptr;
    engine::Image* cooldown = nullptr;
    engine::Text* amount = nullptr;
};

BoosterParts MakeBooster(engine::GameObject& bar, const char* name, float x, engine::Color color) {
    BoosterParts parts;
    // In a row hanging under the top bar.
    UiBuilder::Place place = UiBuilder::At({0.5f, 0.0f}, {x, -24.0f}, {boosterSize, boosterSize});
    place.pivot = {0.5f, 1.0f};
    parts.button = &UiBuilder::ButtonPanel(bar, name, place, color);
    engine::GameObject& button = parts.button->gameObject();
    parts.cooldown = &UiBuilder::Panel(button, "Cooldown", UiBuilder::Fill(), cooldownShade);
    parts.cooldown->SetType(engine::Image::Type::Filled);
    parts.cooldown->SetFillMethod(engine::Image::FillMethod::Vertical);
    parts.cooldown->SetFillAmount(0.0f);
    parts.cooldown->SetRaycastTarget(false);
    engine::Image& stock = UiBuilder::Panel(
        button, "Stock", UiBuilder::At({1.0f, 0.0f}, {12.0f, -12.0f}, {64.0f, 64.0f}), night);
    stock.SetRaycastTarget(false);
    parts.amount =
        &UiBuilder::Label(stock.gameObject(), "Amount", UiBuilder::Fill(), "0", 44.0f, cream);
    return parts;
}

DirectionButton& MakeHoldButton(engine::GameObject& bar, const char* name, engine::Vec2 anchor,
                                float x, engine::GameObject*& electricityOverlay) {
    engine::Button& button = UiBuilder::ButtonPanel(
        bar, name, UiBuilder::At(anchor, {x, 0.0f}, {holdButtonSize, holdButtonSize}), brass);
    engine::GameObject& arrow = button.engine().CreateGameObject("Arrow", &button.gameObject());
    arrow.transform().SetLocalEulerAngles({0.0f, 0.0f, arrowNormalAngle});
    engine::Image& icon = UiBuilder::Panel(
        arrow, "Icon", UiBuilder::At({0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 120.0f}), wood);
    icon.SetRaycastTarget(false);
    engine::Image& overlay = UiBuilder::Panel(arrow, "Electricity", UiBuilder::Fill(), electricity);
    overlay.SetRaycastTarget(false);
    overlay.gameObject().SetActive(false);
    electricityOverlay = &overlay.gameObject();
    return button.gameObject().AddComponent<DirectionButton>();
}

}  // namespace

engine::GameObject& GameplayHud::Build(engine::GameObject& sceneRoot, engine::Vec3 scorePosition,
                                       UI_Ctl& ui, Input_Ctl& input) {
    engine::Engine& engine = sceneRoot.engine();

    engine::GameObject& score = engine.CreateGameObject("Score", &sceneRoot);
    score.transform().SetPosition(scorePosition);
    auto& scoreText = score.AddComponent<engine::TextMesh>();
    scoreText.SetFontSize(0.55f);
    scoreText.SetColor(cream);
    scoreText.SetSortingOrder(20);
    ui.score_text = &scoreText;

    engine::GameObject& canvasObject = engine.CreateGameObject("UICanvas", &sceneRoot);
    canvasObject.AddComponent<engine::Canvas>();

    UiBuilder::Place topPlace;
    topPlace.anchorMin = {0.0f, 1.0f};
    topPlace.anchorMax = {1.0f, 1.0f};
    topPlace.pivot = {0.5f, 1.0f};
    topPlace.size = {0.0f, topBarHeight};
    engine::GameObject& topBar = UiBuilder::Element(canvasObject, "TopBar", topPlace);
    ui.topButtonBar = &topBar;
    ui.pauseButton = &UiBuilder::ButtonPanel(
        topBar, "PauseButton", UiBuilder::At({0.0f, 0.5f}, {40.0f, 0.0f}, {120.0f, 120.0f}), wood);
    UiBuilder::Label(ui.pauseButton->gameObject(), "Label", UiBuilder::Fill(), "II", 64.0f, cream);

    BoosterParts stopSpawn = MakeBooster(topBar, "StopSpawnButton", -200.0f, carpet);
    ui.stopSpawnButton = stopSpawn.button;
    ui.stopSpawnCooldownImage = stopSpawn.cooldown;
    ui.stopSpawnAmountText = stopSpawn.amount;
    BoosterParts superSnap = MakeBooster(topBar, "SuperSnapButton", 0.0f, brass);
    ui.superSnapButton = superSnap.button;
    ui.superSnapCooldownImage = superSnap.cooldown;
    ui.superSnapAmountText = superSnap.amount;
    BoosterParts cleanFloor = MakeBooster(topBar, "CleanFloorButton", 200.0f, night);
    ui.cleanFloorButton = cleanFloor.button;
    ui.cleanFloorCooldownImage = cleanFloor.cooldown;
    ui.cleanFloorAmountText = cleanFloor.amount;

    UiBuilder::Place bottomPlace;
    bottomPlace.anchorMin = {0.0f, 0.0f};
    bottomPlace.anchorMax = {1.0f, 0.0f};
    bottomPlace.pivot = {0.5f, 0.0f};
    bottomPlace.size = {0.0f, bottomBarHeight};
    engine::GameObject& bottomBar = UiBuilder::Element(canvasObject, "BottomBar", bottomPlace);
    ui.bottomButtonBar = &bottomBar;
    input.downDirectionButton = &MakeHoldButton(bottomBar, "DownButton", {0.0f, 0.5f}, 90.0f,
                                                ui.downButtonElectricityImage);
    input.upDirectionButton =
        &MakeHoldButton(bottomBar, "UpButton", {1.0f, 0.5f}, -90.0f, ui.upButtonElectricityImage);

    ui.gameOverGrey = &UiBuilder::Panel(canvasObject, "GameOverGrey", UiBuilder::Fill(), grey);
    ui.gameOverGrey->gameObject().SetActive(false);
    ui.gameOverText = &UiBuilder::Label(
        canvasObject, "GameOverText", UiBuilder::At({0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 200.0f}),
        "FULLY BOOKED!", 110.0f, cream.WithAlpha(0.0f));

    ui.showDevPanelButton = &UiBuilder::ButtonPanel(
        canvasObject, "DevButton", UiBuilder::At({1.0f, 1.0f}, {-16.0f, -16.0f}, {64.0f, 64.0f}),
        night.WithAlpha(0.4f));
    engine::Image& devPanel = UiBuilder::Panel(
        canvasObject, "DevPanel", UiBuilder::At({1.0f, 1.0f}, {-16.0f, -96.0f}, {360.0f, 220.0f}),
        night.WithAlpha(0.85f));
    ui.devPanel = &devPanel.gameObject();
    ui.addScoreButton = &UiBuilder::ButtonPanel(
        devPanel.gameObject(), "AddScoreButton",
        UiBuilder::At({0.5f, 1.0f}, {0.0f, -16.0f}, {320.0f, 88.0f}), brass);
    UiBuilder::Label(ui.addScoreButton->gameObject(), "Label", UiBuilder::Fill(), "+1000", 48.0f,
                     night);
    ui.gameOverButton = &UiBuilder::ButtonPanel(
        devPanel.gameObject(), "GameOverButton",
        UiBuilder::At({0.5f, 0.0f}, {0.0f, 16.0f}, {320.0f, 88.0f}), carpet);
    UiBuilder::Label(ui.gameOverButton->gameObject(), "Label", UiBuilder::Fill(), "END", 48.0f,
                     cream);
    ui.devPanel->SetActive(false);

    // Last, so that the match's screens draw over everything else of the HUD.
    ui.gameUiTransform = &UiBuilder::Element(canvasObject, "GameScreens", UiBuilder::Fill());
    return canvasObject;
}
