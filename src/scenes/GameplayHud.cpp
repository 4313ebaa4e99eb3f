#include "scenes/GameplayHud.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/UISafeArea.h"
#include "match/DirectionButton.h"
#include "match/Input_Ctl.h"
#include "match/UI_Ctl.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"

namespace {

const engine::Color cream = engine::Color::FromHex("#F6E7C8");
const engine::Color brass = engine::Color::FromHex("#D9A441");
const engine::Color carpet = engine::Color::FromHex("#B8383B");
const engine::Color night = engine::Color::FromHex("#1E2A4A");

// The bars' heights: about 8% and 14% of the design height.
constexpr float topBarHeight = 154.0f;
constexpr float bottomBarHeight = 269.0f;
constexpr float boosterSize = 150.0f;
constexpr float holdButtonSize = 220.0f;
// The hold buttons stand 90 from the screen's sides; the booster row fills the 460 between
// them, a button's width and a few points apart.
constexpr float holdButtonInset = 90.0f;
constexpr float boosterSpacing = 155.0f;
// The hold buttons' arrows stand turned half round; the scientist's flip turns them back.
// So each button shows the arrow of the other direction, which at rest points its own way.
constexpr float arrowNormalAngle = 180.0f;

struct BoosterParts {
    engine::Button* button = nullptr;
    engine::Image* cooldown = nullptr;
    engine::Text* amount = nullptr;
};

const engine::Sprite* Art(const SceneContent& content, const char* name) {
    return content.Sprite(std::string("art/hud/") + name);
}

BoosterParts MakeBooster(engine::GameObject& bar, const SceneContent& content, const char* name,
                         const char* picture, float x) {
    BoosterParts parts;
    parts.button = &UiBuilder::ButtonPicture(
        bar, name, UiBuilder::At({0.5f, 0.5f}, {x, 0.0f}, {boosterSize, boosterSize}),
        Art(content, picture));
    engine::GameObject& button = parts.button->gameObject();
    parts.cooldown = &UiBuilder::Picture(button, "Cooldown", UiBuilder::Fill(),
                                         Art(content, "booster_cooldown"));
    parts.cooldown->SetType(engine::Image::Type::Filled);
    parts.cooldown->SetFillMethod(engine::Image::FillMethod::Vertical);
    parts.cooldown->SetFillAmount(0.0f);
    parts.cooldown->SetRaycastTarget(false);
    engine::Image& stock = UiBuilder::Picture(
        button, "Stock", UiBuilder::At({1.0f, 1.0f}, {4.0f, 4.0f}, {64.0f, 64.0f}),
        Art(content, "stock_badge"));
    stock.SetRaycastTarget(false);
    parts.amount =
        &UiBuilder::Label(stock.gameObject(), "Amount", UiBuilder::Fill(), "0", 40.0f, cream);
    return parts;
}

DirectionButton& MakeHoldButton(engine::GameObject& bar, const SceneContent& content,
                                const char* name, engine::Vec2 anchor, float x,
                                const char* arrowPicture, engine::GameObject*& electricityOverlay) {
    engine::Button& button = UiBuilder::ButtonPicture(
        bar, name, UiBuilder::At(anchor, {x, 0.0f}, {holdButtonSize, holdButtonSize}),
        Art(content, "hold_button"));
    engine::GameObject& arrow = UiBuilder::Element(button.gameObject(), "Arrow", UiBuilder::Fill());
    arrow.transform().SetLocalEulerAngles({0.0f, 0.0f, arrowNormalAngle});
    engine::Image& icon = UiBuilder::Picture(
        arrow, "Icon", UiBuilder::At({0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 120.0f}),
        Art(content, arrowPicture));
    icon.SetRaycastTarget(false);
    engine::Image& overlay =
        UiBuilder::Picture(arrow, "Electricity", UiBuilder::Fill(), Art(content, "electricity"));
    overlay.SetRaycastTarget(false);
    overlay.gameObject().SetActive(false);
    electricityOverlay = &overlay.gameObject();
    return button.gameObject().AddComponent<DirectionButton>();
}

// An element over the whole canvas that keeps its content inside the display's safe area.
engine::GameObject& SafeArea(engine::GameObject& canvas, const char* name) {
    engine::GameObject& area = UiBuilder::Element(canvas, name, UiBuilder::Fill());
    area.AddComponent<UISafeArea>();
    return area;
}

}  // namespace

engine::GameObject& GameplayHud::Build(engine::GameObject& sceneRoot, const SceneContent& content,
                                       UI_Ctl& ui, Input_Ctl& input) {
    engine::Engine& engine = sceneRoot.engine();

    engine::GameObject& canvasObject = engine.CreateGameObject("UICanvas", &sceneRoot);
    canvasObject.AddComponent<engine::Canvas>();
    // The bars keep their buttons clear of a notch, rounded corners and system bars.
    engine::GameObject& barsArea = SafeArea(canvasObject, "SafeArea");

    UiBuilder::Place topPlace;
    topPlace.anchorMin = {0.0f, 1.0f};
    topPlace.anchorMax = {1.0f, 1.0f};
    topPlace.pivot = {0.5f, 1.0f};
    topPlace.size = {0.0f, topBarHeight};
    engine::GameObject& topBar =
        UiBuilder::Picture(barsArea, "TopBar", topPlace, Art(content, "top_bar")).gameObject();
    ui.topButtonBar = &topBar;
    ui.pauseButton = &UiBuilder::ButtonPicture(
        topBar, "PauseButton", UiBuilder::At({0.0f, 0.5f}, {40.0f, 0.0f}, {120.0f, 120.0f}),
        Art(content, "pause_button"));
    // The top bar is opaque, so the score is the interface's, on its panel in the middle.
    engine::Image& scorePanel = UiBuilder::Picture(
        topBar, "ScorePanel", UiBuilder::At({0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 110.0f}),
        Art(content, "score_panel"));
    scorePanel.SetRaycastTarget(false);
    ui.score_text =
        &UiBuilder::Label(scorePanel.gameObject(), "Score", UiBuilder::Fill(), "", 54.0f, cream);

    UiBuilder::Place bottomPlace;
    bottomPlace.anchorMin = {0.0f, 0.0f};
    bottomPlace.anchorMax = {1.0f, 0.0f};
    bottomPlace.pivot = {0.5f, 0.0f};
    bottomPlace.size = {0.0f, bottomBarHeight};
    engine::GameObject& bottomBar =
        UiBuilder::Picture(barsArea, "BottomBar", bottomPlace, Art(content, "bottom_bar"))
            .gameObject();
    ui.bottomButtonBar = &bottomBar;
    input.downDirectionButton =
        &MakeHoldButton(bottomBar, content, "DownButton", {0.0f, 0.5f}, holdButtonInset,
                        "hold_arrow_up", ui.downButtonElectricityImage);
    input.upDirectionButton =
        &MakeHoldButton(bottomBar, content, "UpButton", {1.0f, 0.5f}, -holdButtonInset,
                        "hold_arrow_down", ui.upButtonElectricityImage);

    BoosterParts stopSpawn =
        MakeBooster(bottomBar, content, "StopSpawnButton", "booster_stop_spawn", -boosterSpacing);
    ui.stopSpawnButton = stopSpawn.button;
    ui.stopSpawnCooldownImage = stopSpawn.cooldown;
    ui.stopSpawnAmountText = stopSpawn.amount;
    BoosterParts superSnap =
        MakeBooster(bottomBar, content, "SuperSnapButton", "booster_super_snap", 0.0f);
    ui.superSnapButton = superSnap.button;
    ui.superSnapCooldownImage = superSnap.cooldown;
    ui.superSnapAmountText = superSnap.amount;
    BoosterParts cleanFloor =
        MakeBooster(bottomBar, content, "CleanFloorButton", "booster_clean_floor", boosterSpacing);
    ui.cleanFloorButton = cleanFloor.button;
    ui.cleanFloorCooldownImage = cleanFloor.cooldown;
    ui.cleanFloorAmountText = cleanFloor.amount;

    ui.gameOverGrey = &UiBuilder::Picture(canvasObject, "GameOverGrey", UiBuilder::Fill(),
                                          Art(content, "game_over_grey"));
    ui.gameOverGrey->SetColor(engine::Color::White().WithAlpha(0.0f));
    UiBuilder::Picture(ui.gameOverGrey->gameObject(), "Banner",
                       UiBuilder::At({0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 200.0f}),
                       Art(content, "game_over_banner"))
        .SetRaycastTarget(false);
    ui.gameOverGrey->gameObject().SetActive(false);
    ui.gameOverText = &UiBuilder::Label(
        canvasObject, "GameOverText", UiBuilder::At({0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 200.0f}),
        "FULLY BOOKED!", 110.0f, cream.WithAlpha(0.0f));

    // Over the end-of-match overlay, inside the safe area too.
    engine::GameObject& developerArea = SafeArea(canvasObject, "DeveloperArea");
    ui.showDevPanelButton = &UiBuilder::ButtonPanel(
        developerArea, "DevButton", UiBuilder::At({1.0f, 1.0f}, {-16.0f, -16.0f}, {64.0f, 64.0f}),
        night.WithAlpha(0.4f));
    engine::Image& devPanel = UiBuilder::Panel(
        developerArea, "DevPanel", UiBuilder::At({1.0f, 1.0f}, {-16.0f, -96.0f}, {360.0f, 220.0f}),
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
