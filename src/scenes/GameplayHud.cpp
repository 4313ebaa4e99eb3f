/*
 * Builds the match's interface as one tree under a new canvas and, as each part is made, stores
 * pointers to it in the UI and input controllers. Pictures, places and text styles come from the
 * layout; no press is handled here. Two helpers make the repeated pieces, a booster with its
 * cooldown and stock, and a hold button with its turning arrow. Parts under the same parent draw
 * in the order they are made, so the bars, the grey, the end text, the developer controls and the
 * match's screens must keep that order.
 */
#include "scenes/GameplayHud.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/DirectionButton.h"
#include "match/HoldButtonsSide.h"
#include "match/Input_Ctl.h"
#include "match/UI_Ctl.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"

namespace {

// The parts of one booster that change during a match. They are plain pointers to components owned
// by the scene's objects, and Build copies them into the UI fields of the booster in question.
struct BoosterParts {
    engine::Button* button = nullptr;
    engine::Image* cooldown = nullptr;
    engine::Text* amount = nullptr;
};

// Hangs the cooldown and then the stock badge on the button. Being made second, the badge draws
// over the cooldown, so the number can still be read while the button is covered.
BoosterParts MakeBooster(engine::GameObject& bar, const GameplayHudLayout& layout, const char* name,
                         const UiBuilder::PictureLayout& place, const GameSounds* sounds) {
    BoosterParts parts;
    parts.button = &UiBuilder::ButtonPicture(bar, name, place, sounds);
    engine::GameObject& button = parts.button->gameObject();
    parts.cooldown =
        &UiBuilder::Picture(button, "Cooldown", UiBuilder::Fill(), layout.boosterCooldown);
    // Filled vertically, the overlay covers a share of the button's height: 0 leaves it clear,
    // 0.25 covers a quarter and 1 covers it all. A new booster starts clear.
    parts.cooldown->SetType(engine::Image::Type::Filled);
    parts.cooldown->SetFillMethod(engine::Image::FillMethod::Vertical);
    parts.cooldown->SetFillAmount(0.0f);
    // The overlay fills the button, so it is kept out of pointer hits and a press lands on the
    // button under it.
    parts.cooldown->SetRaycastTarget(false);
    engine::Image& stock = UiBuilder::Picture(button, "Stock", layout.stockBadge);
    stock.SetRaycastTarget(false);
    // The number is a child of the badge, so switching the badge off hides both. Build relies on
    // this for the super snap.
    parts.amount =
        &UiBuilder::Label(stock.gameObject(), "Amount", UiBuilder::Fill(), "0", layout.stockAmount);
    return parts;
}

// Returns the hold component and hands the electricity object back through the reference argument,
// so one call fills a field of the input and a field of the UI.
DirectionButton& MakeHoldButton(engine::GameObject& bar, const GameplayHudLayout& layout,
                                const char* name, const UiBuilder::PictureLayout& place,
                                const UiBuilder::PictureLayout& arrowPicture,
                                engine::GameObject*& electricityOverlay) {
    // Held to drive, never clicked for: the car's own run-up and hum are its sound.
    engine::Button& button = UiBuilder::ButtonPicture(bar, name, place, UiBuilder::silent);
    engine::GameObject& arrow = UiBuilder::Element(button.gameObject(), "Arrow", UiBuilder::Fill());
    // The turn is on the "Arrow" node between the button and its pictures, so the icon and the
    // electricity turn together while the button's own picture stays upright. At 180 degrees, an
    // arrow drawn pointing up shows down.
    arrow.transform().SetLocalEulerAngles({0.0f, 0.0f, layout.arrowAngle});
    engine::Image& icon = UiBuilder::Picture(arrow, "Icon", arrowPicture);
    icon.SetRaycastTarget(false);
    engine::Image& overlay =
        UiBuilder::Picture(arrow, "Electricity", UiBuilder::Fill(), layout.electricity);
    overlay.SetRaycastTarget(false);
    // Starts switched off. The caller is given the object and not the image, so the overlay is
    // shown by activating it.
    overlay.gameObject().SetActive(false);
    electricityOverlay = &overlay.gameObject();
    // Added to the button's own object, which lets Build reach the button's rectangle through this
    // component.
    return button.gameObject().AddComponent<DirectionButton>();
}

}  // namespace

// Both controllers must already exist, since their fields are written directly. The stored
// pointers are good only while the canvas's objects live.
engine::GameObject& GameplayHud::Build(engine::GameObject& sceneRoot, const SceneContent& content,
                                       const GameSounds* sounds, UI_Ctl& ui, Input_Ctl& input) {
    const GameplayHudLayout& layout = content.Screens().gameplayHud;
    engine::Engine& engine = sceneRoot.engine();

    engine::GameObject& canvasObject = engine.CreateGameObject("UICanvas", &sceneRoot);
    canvasObject.AddComponent<engine::Canvas>();
    // The bars keep their buttons clear of a notch, rounded corners and system bars.
    engine::GameObject& barsArea = UiBuilder::SafeArea(canvasObject, "SafeArea");

    engine::GameObject& topBar = UiBuilder::Picture(barsArea, "TopBar", layout.topBar).gameObject();
    ui.topButtonBar = &topBar;
    ui.pauseButton = &UiBuilder::ButtonPicture(topBar, "PauseButton", layout.pauseButton, sounds);
    // Over the top bar but not on it: the score stays when the bars go at the match's end.
    engine::Image& scorePanel = UiBuilder::Picture(barsArea, "ScorePanel", layout.scorePanel);
    scorePanel.SetRaycastTarget(false);
    ui.score_text =
        &UiBuilder::Label(scorePanel.gameObject(), "Score", UiBuilder::Fill(), "", layout.score);

    // The names "SafeArea", "BottomBar", "DownButton" and "UpButton" spell the paths held in the
    // header. Renaming or moving one of these objects means changing those constants too.
    engine::GameObject& bottomBar =
        UiBuilder::Picture(barsArea, "BottomBar", layout.bottomBar).gameObject();
    ui.bottomButtonBar = &bottomBar;
    input.downDirectionButton = &MakeHoldButton(bottomBar, layout, "DownButton", layout.downButton,
                                                layout.downArrow, ui.downButtonElectricityImage);
    input.upDirectionButton = &MakeHoldButton(bottomBar, layout, "UpButton", layout.upButton,
                                              layout.upArrow, ui.upButtonElectricityImage);
    auto& side = bottomBar.AddComponent<HoldButtonsSide>();
    // Needs both hold buttons built first, as it takes their rectangles.
    side.downButton = input.downDirectionButton->GetComponent<engine::RectTransform>();
    side.upButton = input.upDirectionButton->GetComponent<engine::RectTransform>();

    BoosterParts stopSpawn =
        MakeBooster(bottomBar, layout, "StopSpawnButton", layout.stopSpawnButton, sounds);
    ui.stopSpawnButton = stopSpawn.button;
    ui.stopSpawnCooldownImage = stopSpawn.cooldown;
    ui.stopSpawnAmountText = stopSpawn.amount;
    BoosterParts superSnap =
        MakeBooster(bottomBar, layout, "SuperSnapButton", layout.superSnapButton, sounds);
    ui.superSnapButton = superSnap.button;
    ui.superSnapCooldownImage = superSnap.cooldown;
    ui.superSnapAmountText = superSnap.amount;
    // No booster acts on it yet: it is shown as a button out of use.
    superSnap.button->SetInteractable(false);
    // Replaces the 0 set by MakeBooster, so the whole button is covered.
    superSnap.cooldown->SetFillAmount(1.0f);
    // The text's parent is the stock badge, so the badge goes together with its number. The
    // objects still exist, and the UI's pointer to the text stays valid.
    superSnap.amount->gameObject().parent()->SetActive(false);
    BoosterParts cleanFloor =
        MakeBooster(bottomBar, layout, "CleanFloorButton", layout.cleanFloorButton, sounds);
    ui.cleanFloorButton = cleanFloor.button;
    ui.cleanFloorCooldownImage = cleanFloor.cooldown;
    ui.cleanFloorAmountText = cleanFloor.amount;

    ui.gameOverGrey =
        &UiBuilder::Picture(canvasObject, "GameOverGrey", UiBuilder::Fill(), layout.gameOverGrey);
    // White leaves the picture's own colours as they are, and only the alpha hides it. To show the
    // grey, its object must be activated and its alpha raised as well.
    ui.gameOverGrey->SetColor(engine::Color::White().WithAlpha(0.0f));
    UiBuilder::Picture(ui.gameOverGrey->gameObject(), "Banner", layout.gameOverBanner)
        .SetRaycastTarget(false);
    ui.gameOverGrey->gameObject().SetActive(false);
    // Placed beside the grey and not under it, so switching the grey off does not switch the text
    // off. Made later, it draws over both the grey and the banner.
    ui.gameOverText =
        &UiBuilder::Label(canvasObject, "GameOverText", "FULLY BOOKED!", layout.gameOverText);

    // Over the end-of-match overlay, inside the safe area too.
    engine::GameObject& developerArea = UiBuilder::SafeArea(canvasObject, "DeveloperArea");
    ui.showDevPanelButton =
        &UiBuilder::ButtonPanel(developerArea, "DevButton", layout.devButton, sounds);
    engine::Image& devPanel = UiBuilder::Panel(developerArea, "DevPanel", layout.devPanel);
    ui.devPanel = &devPanel.gameObject();
    ui.addScoreButton = &UiBuilder::ButtonPanel(devPanel.gameObject(), "AddScoreButton",
                                                layout.addScoreButton, sounds);
    UiBuilder::Label(ui.addScoreButton->gameObject(), "Label", UiBuilder::Fill(), "+1000",
                     layout.addScoreLabel);
    ui.gameOverButton = &UiBuilder::ButtonPanel(devPanel.gameObject(), "GameOverButton",
                                                layout.gameOverButton, sounds);
    UiBuilder::Label(ui.gameOverButton->gameObject(), "Label", UiBuilder::Fill(), "END",
                     layout.gameOverLabel);
    // Hides the two buttons on the panel as well. The button that shows the panel is outside it
    // and stays in reach.
    ui.devPanel->SetActive(false);

    // Last, so that the match's screens draw over everything else of the HUD.
    ui.gameUiTransform = &UiBuilder::Element(canvasObject, "GameScreens", UiBuilder::Fill());
    return canvasObject;
}
