/*
 * Puts a room's art on one floor of the customization scene and hands clicks on that floor to the
 * scene's controller, if there is one.
 */
#include "rooms/CustomizableFloorButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "guests/Floor_Ctl.h"
#include "records/FloorSO.h"
#include "rooms/Customize_Ctl.h"

void CustomizableFloorButton::Awake() {
    if (button != nullptr) {
        click_ = button->onClick().Subscribe([this] {
            if (Customize_Ctl* customize = Customize_Ctl::Instance()) {
                customize->FloorToCustomizePressed(*this);
            }
        });
    }
}

void CustomizableFloorButton::Setup(const FloorSO& floor) {
    floorSO = &floor;
    if (floorArt != nullptr) {
        engine().Destroy(*floorArt);
        // Cleared before the check below, so a room without art leaves the floor bare instead of
        // keeping a pointer to the destroyed object.
        floorArt = nullptr;
    }
    if (floor.floorArt == nullptr) {
        return;
    }
    // The art stands where a match's floor puts it, so the hotel looks as it will play.
    engine::GameObject& art = engine().Instantiate(*floor.floorArt, &gameObject());
    art.transform().SetLocalPosition(Floor_Ctl::floorArtOffset);
    art.SetActive(true);
    floorArt = &art;
}
