/*
 * Registers three builders that the engine runs on a template's root to make the developer panel,
 * the simulated video and the frame statistics. Each lambda adds the controller to the root, and
 * its build function then creates the canvas and the widgets and stores pointers to them in that
 * controller. Texts created empty are left for the controllers to fill. The lambdas run after
 * Register has returned, so what they capture has to live that long.
 */
#include "scenes/DevToolScreens.h"

#include "common/DrawOrder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/DevPanel_Ctl.h"
#include "frontend/FrameStatsOverlay.h"
#include "frontend/SimulatedVideoPopup.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"

namespace {

using engine::GameObject;

void BuildPanel(GameObject& root, const DevToolsLayout::Panel& layout, DevPanel_Ctl& panel,
                const GameServices& services) {
    // Over every screen of the menu, wherever it opens.
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    // The order belongs to the root's own canvas, so the backdrop, the card and the buttons made
    // below all share it.
    canvas.SetSortingOrder(DrawOrder::devPanelCanvas);
    panel.animator = &UiBuilder::PopupRoot(root, layout.popup, services.sounds);
    GameObject& card = *UiBuilder::Card(root, "Card", layout.card, "DEVELOPER").card;

    int row = 0;
    // Makes the next pill of the column and returns its button. Each call moves one step down, so
    // the order of the calls is the order on the card: the third call has row 2 and stands 2 *
    // buttonStep below the first. Pass captionText when the controller has to write the caption,
    // and check when the button is a switch with a tick; null leaves that part out.
    auto button = [&](const char* name, const char* caption, engine::Text** captionText,
                      GameObject** check) {
        UiBuilder::PillLayout place = layout.button;
        place.place.position.y -= layout.buttonStep * static_cast<float>(row++);
        engine::Button& made = UiBuilder::PillButton(card, name, place, caption, services.sounds);
        // Relies on PillButton naming the caption's object "Caption"; a change of that name has to
        // be made here as well.
        if (captionText != nullptr) {
            *captionText = made.gameObject().Find("Caption")->GetComponent<engine::Text>();
        }
        if (check != nullptr) {
            engine::Image& tick = UiBuilder::Picture(made.gameObject(), "Check", layout.check);
            // The tick lies on the button, so it must let presses through for the button to get
            // them.
            tick.SetRaycastTarget(false);
            *check = &tick.gameObject();
        }
        return &made;
    };
    panel.forceReviewButton = button("ReviewButton", "SHOW RATE-US PANEL", nullptr, nullptr);
    panel.addHCButton = button("AddHardCurrencyButton", "+100 GEMS", nullptr, nullptr);
    panel.simulatedVideoButton =
        button("SimulatedVideoButton", "", &panel.simulatedVideoText, &panel.simulatedVideoCheck);
    panel.analyticsFileButton =
        button("AnalyticsFileButton", "", &panel.analyticsFileText, &panel.analyticsFileCheck);
    panel.frameStatsButton =
        button("FrameStatsButton", "", &panel.frameStatsText, &panel.frameStatsCheck);
    panel.saveReplayButton = button("SaveReplayButton", "SAVE REPLAY", nullptr, nullptr);
    // Its caption can change but it has no tick, as it is an action and not a switch. As the
    // seventh call it stands 6 * buttonStep below the first pill.
    panel.clearDataButton = button("ClearDataButton", "", &panel.clearDataText, nullptr);

    panel.noteText = &UiBuilder::Label(card, "Note", "", layout.note);
    panel.closeButton =
        &UiBuilder::ButtonPicture(card, "CloseButton", layout.closeButton, services.sounds);
}

void BuildVideo(GameObject& root, const DevToolsLayout::Video& layout, SimulatedVideoPopup& video,
                const GameServices& services) {
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(DrawOrder::simulatedVideoCanvas);
    // Created before the card, so that the card and its skip button come after it among the root's
    // children and lie on top.
    UiBuilder::Backdrop(root, "Screen", layout.screen);
    GameObject& card = UiBuilder::Panel(root, "Card", layout.card).gameObject();
    UiBuilder::Label(card, "Title", "VIDEO ADVERT\n(simulated)", layout.title);
    video.rewardText = &UiBuilder::Label(card, "Reward", "", layout.reward);
    video.countdownText = &UiBuilder::Label(card, "Countdown", "", layout.countdown);
    video.skipButton =
        &UiBuilder::ButtonPanel(card, "SkipButton", layout.skipButton, services.sounds);
    // The caption fills the button, which is why the layout gives it a text style but no place;
    // resizing the button resizes the caption's area too.
    UiBuilder::Label(video.skipButton->gameObject(), "Caption", UiBuilder::Fill(),
                     "SKIP (NO REWARD)", layout.skipCaption);
}

void BuildFrameStats(GameObject& root, const DevToolsLayout::FrameStats& layout,
                     FrameStatsOverlay& overlay) {
    GameObject& canvas = root.engine().CreateGameObject("Canvas", &root);
    canvas.AddComponent<engine::Canvas>().SetSortingOrder(DrawOrder::frameStatsCanvas);
    GameObject& area = UiBuilder::SafeArea(canvas, "SafeArea");
    engine::Image& box = UiBuilder::Panel(area, "Box", layout.box);
    // Numbers to read, never something to press.
    box.SetRaycastTarget(false);
    overlay.statsText = &UiBuilder::Label(box.gameObject(), "Stats", "", layout.text);
    // Keeps the first line in the box's corner, so added lines extend downwards without shifting
    // those above.
    overlay.statsText->SetAlignment(engine::TextAnchor::UpperLeft);
    // The overlay sits on the root and switches this child canvas, so hiding the numbers does not
    // deactivate the overlay itself.
    overlay.panel = &canvas;
}

}  // namespace

void DevToolScreens::Register(engine::Templates& templates, const GameServices& services,
                              const SceneContent& content) {
    // The lambdas keep this pointer into `content`, while `services` is copied into those that
    // need it, so the caller's `services` object may go away after this call.
    const DevToolsLayout* layout = &content.Screens().devTools;
    templates.Register(DevPanel_Ctl::resourcePath, [layout, services](GameObject& root) {
        BuildPanel(root, layout->panel, root.AddComponent<DevPanel_Ctl>(services), services);
    });
    templates.Register(SimulatedVideoPopup::resourcePath, [layout, services](GameObject& root) {
        BuildVideo(root, layout->video, root.AddComponent<SimulatedVideoPopup>(), services);
    });
    templates.Register(FrameStatsOverlay::resourcePath, [layout](GameObject& root) {
        BuildFrameStats(root, layout->frameStats, root.AddComponent<FrameStatsOverlay>());
    });
}
