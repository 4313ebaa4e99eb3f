#include "scenes/TutorialScreens.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/TutorialPart1Popup.h"
#include "frontend/TutorialPart2Popup.h"
#include "scenes/UiBuilder.h"

namespace {

const engine::Color cream = engine::Color::FromHex("#F6E7C8");
const engine::Color wood = engine::Color::FromHex("#8A5A3B");
const engine::Color brass = engine::Color::FromHex("#D9A441");
const engine::Color carpet = engine::Color::FromHex("#B8383B");
const engine::Color night = engine::Color::FromHex("#1E2A4A");
const engine::Color shade{0.0f, 0.0f, 0.0f, 0.45f};

// Over the match's HUD and its screens.
constexpr int dialogSortingOrder = 10;

// The parts every tutorial dialog has; returns the speech panel.
engine::GameObject& BuildDialog(engine::GameObject& root, TutorialPopup& popup) {
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(dialogSortingOrder);
    // The shade takes every press meant for the match below.
    UiBuilder::Panel(root, "Shade", UiBuilder::Fill(), shade);
    engine::Image& panel = UiBuilder::Panel(
        root, "Panel", UiBuilder::At({0.5f, 0.5f}, {0.0f, -120.0f}, {940.0f, 560.0f}), cream);
    popup.tutoTextField = &UiBuilder::Label(
        panel.gameObject(), "Line", UiBuilder::At({0.5f, 1.0f}, {0.0f, -40.0f}, {860.0f, 300.0f}),
        "", 52.0f, wood);
    engine::Button& next = UiBuilder::ButtonPanel(
        panel.gameObject(), "NextButton",
        UiBuilder::At({0.5f, 0.0f}, {0.0f, 40.0f}, {420.0f, 130.0f}), carpet);
    popup.nextButton = &next;
    popup.buttonTextField =
        &UiBuilder::Label(next.gameObject(), "Caption", UiBuilder::Fill(), "", 60.0f, cream);
    return panel.gameObject();
}

engine::GameObject& Illustration(engine::GameObject& panel, const char* name, engine::Color color) {
    engine::Image& picture = UiBuilder::Panel(
        panel, name, UiBuilder::At({0.5f, 1.0f}, {0.0f, 260.0f}, {700.0f, 240.0f}), color);
    picture.SetRaycastTarget(false);
    picture.gameObject().SetActive(false);
    return picture.gameObject();
}

}  // namespace

void TutorialScreens::Register(engine::Templates& templates, const GameServices& services) {
    templates.Register(TutorialPart1Popup::resourcePath, [services](engine::GameObject& root) {
        auto& popup = root.AddComponent<TutorialPart1Popup>(services);
        engine::GameObject& panel = BuildDialog(root, popup);
        popup.boosters = &Illustration(panel, "Boosters", brass);
        popup.characters = &Illustration(panel, "Characters", night);
    });
    templates.Register(TutorialPart2Popup::resourcePath, [services](engine::GameObject& root) {
        BuildDialog(root, root.AddComponent<TutorialPart2Popup>(services));
    });
}
