/*
 * Registers builders for the two tutorial dialogs, which share one layout and one construction
 * path. Each builder first adds its popup controller to the root, then BuildDialog makes the
 * canvas, shade, card, line and button and stores pointers to them in the controller. The first
 * dialog also gets two hidden illustrations on the card that BuildDialog returns.
 */
#include "scenes/TutorialScreens.h"

#include "audio/CharacterPopupAudio.h"
#include "audio/GameSounds.h"
#include "common/DrawOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/TutorialPart1Popup.h"
#include "frontend/TutorialPart2Popup.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"

namespace {

// The parts every tutorial dialog has, filling the dialog's fields; returns the card. The
// dialog speaks each line with the pop-ups' voice.
engine::GameObject& BuildDialog(engine::GameObject& root, const TutorialDialogLayout& layout,
                                TutorialPopup& popup, const GameSounds* sounds) {
    root.AddComponent<engine::Canvas>().SetSortingOrder(DrawOrder::dialogCanvas);
    if (sounds != nullptr) {
        // With null sounds the dialog is built without its voice component, and ButtonPicture
        // below likewise leaves out the click.
        root.AddComponent<CharacterPopupAudio>(sounds->Get(GameSounds::Effect::PopupVoice),
                                               sounds->Get(GameSounds::Effect::PopupOut));
    }
    // Added before the card, so the shade comes earlier among the root's children and the card
    // lies over it.
    UiBuilder::Backdrop(root, "Shade", layout.shade);
    engine::GameObject& card = UiBuilder::Picture(root, "Panel", layout.card).gameObject();
    // The line and the caption start empty; the popup gets pointers to both texts and writes
    // through them.
    popup.tutoTextField = &UiBuilder::Label(card, "Line", "", layout.line);
    engine::Button& next = UiBuilder::ButtonPicture(card, "NextButton", layout.nextButton, sounds);
    popup.nextButton = &next;
    // The caption is a child of the button and fills it. Label turns off its raycast target, so a
    // press on the words still reaches the button.
    popup.buttonTextField =
        &UiBuilder::Label(next.gameObject(), "Caption", UiBuilder::Fill(), "", layout.caption);
    return card;
}

// Hidden until its step shows it.
engine::GameObject& Illustration(engine::GameObject& card, const char* name,
                                 const UiBuilder::PictureLayout& layout) {
    engine::Image& picture = UiBuilder::Picture(card, name, layout);
    // An illustration lies on the card beside the button, so it must not catch presses.
    picture.SetRaycastTarget(false);
    picture.gameObject().SetActive(false);
    return picture.gameObject();
}

}  // namespace

void TutorialScreens::Register(engine::Templates& templates, const GameServices& services,
                               const SceneContent& content) {
    // Points into `content` and is captured as a pointer, so the builders read the layout each
    // time they run; `services` is captured by value.
    const TutorialDialogLayout* layout = &content.Screens().tutorialDialog;
    templates.Register(
        TutorialPart1Popup::resourcePath, [services, layout](engine::GameObject& root) {
            // The controller has to exist before BuildDialog runs, because BuildDialog fills its
            // fields.
            auto& popup = root.AddComponent<TutorialPart1Popup>(services);
            engine::GameObject& card = BuildDialog(root, *layout, popup, services.sounds);
            popup.boosters = &Illustration(card, "Boosters", layout->boosters);
            popup.characters = &Illustration(card, "Characters", layout->characters);
        });
    templates.Register(
        TutorialPart2Popup::resourcePath, [services, layout](engine::GameObject& root) {
            // The returned card is not needed here, as this dialog has no illustrations to put on
            // it.
            BuildDialog(root, *layout, root.AddComponent<TutorialPart2Popup>(services),
                        services.sounds);
        });
}
