/*
 * Keeps a chooser slot's look in step with the room it holds and passes a click on to
 * Customize_Ctl. SetUp() stores the room and asks the controller where that room is placed; the
 * answer decides the frame, tick, shade and label, and sets inUse. FloorSelected() later relies on
 * both floorSO and inUse, so a slot needs SetUp() before its clicks do anything.
 */
#include "rooms/FloorCustomizeSelectionButton.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tweens/TweenTargets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "records/FloorSO.h"
#include "rooms/CustomizePopup2.h"
#include "rooms/Customize_Ctl.h"

namespace {

void SetActive(engine::Component* part, bool active) {
    if (part != nullptr) {
        part->gameObject().SetActive(active);
    }
}

}  // namespace

void FloorCustomizeSelectionButton::Awake() {
    if (button != nullptr) {
        click_ = button->onClick().Subscribe([this] { FloorSelected(); });
    }
}

// A slot can be set up again for another room, so both outcomes below write the frame, tick, shade
// and label, leaving nothing over from the previous room.
void FloorCustomizeSelectionButton::SetUp(const FloorSO& floor) {
    floorSO = &floor;
    gameObject().SetActive(true);
    if (floorArt != nullptr) {
        floorArt->SetSprite(floor.floorSprite);
    }
    if (floorNameText != nullptr) {
        floorNameText->SetText(floor.displayName);
    }
    ShowNewMark(floor.neverEquipped);

    const Customize_Ctl* customize = Customize_Ctl::Instance();
    // A missing controller counts as "on no floor". That also means customize is not null wherever
    // the code gets past the -1 check.
    int position = customize != nullptr ? customize->GetFloorEquipedPosition(floor) : -1;
    if (position == -1) {
        Deselect();
        return;
    }
    inUse = true;
    bool here = position == customize->currentFloorNumber;
    SetActive(selectedFrame, here);
    if (selectedTick != nullptr) {
        selectedTick->SetActive(here);
    }
    SetActive(inUseFadeImage, !here);
    SetActive(inUseText, !here);
    if (inUseText != nullptr) {
        // Positions count from zero and the label from one: position 2 reads "In Use (floor 3)".
        inUseText->SetText("In Use (floor " + std::to_string(position + 1) + ")");
    }
}

void FloorCustomizeSelectionButton::Disable() {
    // The blink repeats, so it is stopped before the slot is hidden.
    exclamationSeq.Kill();
    floorSO = nullptr;
    inUse = false;
    gameObject().SetActive(false);
}

void FloorCustomizeSelectionButton::Deselect() {
    SetActive(inUseText, false);
    if (selectedTick != nullptr) {
        selectedTick->SetActive(false);
    }
    SetActive(selectedFrame, false);
    SetActive(inUseFadeImage, false);
    inUse = false;
}

void FloorCustomizeSelectionButton::FloorSelected() {
    Customize_Ctl* customize = Customize_Ctl::Instance();
    if (inUse || floorSO == nullptr || customize == nullptr) {
        return;
    }
    // Refers to the record itself, so the lines after ChangeFloor() do not depend on floorSO still
    // pointing to it.
    const FloorSO& chosen = *floorSO;
    customize->ChangeFloor(chosen);
    SetActive(selectedFrame, true);
    if (selectedTick != nullptr) {
        selectedTick->SetActive(true);
    }
    inUse = true;
    if (chosen.neverEquipped) {
        ShowNewMark(false);
        // Placed once: the room is not new for the rest of this run.
        chosen.neverEquipped = false;
    }
    if (CustomizePopup2* chooser = CustomizePopup2::Instance()) {
        chooser->ClosePopup();
    }
}

void FloorCustomizeSelectionButton::ShowNewMark(bool show) {
    exclamationSeq.Kill(true);
    if (newExclamationImage == nullptr) {
        return;
    }
    newExclamationImage->gameObject().SetActive(show);
    if (!show) {
        return;
    }
    engine::Image& mark = *newExclamationImage;
    // Restores full opacity, whatever alpha an earlier blink left.
    mark.SetColor(mark.color().WithAlpha(1.0f));
    exclamationSeq = engine().tweens().CreateSequence();
    // Out, in, out, in: four fades of 0.5 s make a 2 s pass that ends at the opacity it began
    // with, so the repeat shows no jump.
    exclamationSeq.Append(engine::FadeTo(mark, 0.0f, blinkTime))
        .Append(engine::FadeTo(mark, 1.0f, blinkTime))
        .Append(engine::FadeTo(mark, 0.0f, blinkTime))
        .Append(engine::FadeTo(mark, 1.0f, blinkTime))
        .SetLoops(-1);
}
