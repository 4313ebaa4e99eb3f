/*
 * Spends what was earned between matches by tapping through the menu, gacha, customization,
 * catalogue and shop screens. Act works out which of them is up, hands the frame to that screen's
 * method and pauses after a successful tap. Each such method makes at most one tap per call and
 * reads the game's state afresh, with placements_, skipped_ and readFrames_ as the notes carried
 * between frames. WorthLeaving decides whether the menu is left at all, and InMenu relies on its
 * answer.
 */
#include "autoplay/AutoSpender.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/CatalogueFloor.h"
#include "frontend/CataloguePopup.h"
#include "frontend/MainMenu_UI_Ctl.h"
#include "frontend/Popup.h"
#include "frontend/SceneFader.h"
#include "frontend/ShopPopup.h"
#include "progress/PlayerDataManager.h"
#include "records/FloorSO.h"
#include "records/GameVars.h"
#include "rooms/CustomizableFloorButton.h"
#include "rooms/CustomizePopup2.h"
#include "rooms/Customize_Ctl.h"
#include "rooms/FloorCustomizeSelectionButton.h"
#include "rooms/Gacha_Ctl.h"
#include "run/GameManager.h"

namespace {

bool Shows(const engine::GameObject* part) {
    return part != nullptr && part->ActiveInHierarchy();
}

bool Shows(const engine::Component* part) {
    return part != nullptr && Shows(&part->gameObject());
}

// A room the player owns that stands on no floor and has never been placed.
const FloorSO* NewRoomOffTheFloors() {
    const GameManager* gameManager = GameManager::Instance();
    if (gameManager == nullptr) {
        return nullptr;
    }
    const std::vector<const FloorSO*>& layout = gameManager->playersHotelLayout;
    for (const FloorSO* room : gameManager->unlockedFloors) {
        if (room->neverEquipped && std::find(layout.begin(), layout.end(), room) == layout.end()) {
            return room;
        }
    }
    return nullptr;
}

// Whether the component belongs to the engine the player plays in.
template <class T>
T* Here(T* component, const engine::Engine& engine) {
    // Engines are compared by address; an instance that belongs to another engine is treated like
    // a missing one.
    return component != nullptr && &component->engine() == &engine ? component : nullptr;
}

}  // namespace

// Returns true whenever one of its screens is up, even in a frame without a tap, so that
// AutoPlayer does not press play meanwhile.
bool AutoSpender::Act() {
    // Only the screens it plays: anything else is left to the rest of the player.
    Popup* top = Popup::Top(engine_);
    auto* shop = dynamic_cast<ShopPopup*>(top);
    CataloguePopup* catalogue = Here(CataloguePopup::Instance(), engine_);
    Gacha_Ctl* gacha = Here(Gacha_Ctl::Instance(), engine_);
    Customize_Ctl* customize = Here(Customize_Ctl::Instance(), engine_);
    MainMenu_UI_Ctl* menu = Here(MainMenu_UI_Ctl::Instance(), engine_);
    bool ours = shop != nullptr || catalogue != nullptr || gacha != nullptr ||
                customize != nullptr || (menu != nullptr && top == nullptr && WorthLeaving(*menu));
    if (!ours) {
        return false;
    }
    if (wait_ > 0) {
        --wait_;
        return true;
    }
    bool tapped = false;
    // The order settles which screen is played when several exist at once. In the last branch ours
    // has already proved that menu is not null.
    if (shop != nullptr) {
        tapped = Tap(shop->closeButton);
    } else if (catalogue != nullptr) {
        tapped = InCatalogue(*catalogue);
    } else if (gacha != nullptr) {
        tapped = InGacha(*gacha);
    } else if (customize != nullptr) {
        tapped = InCustomization(*customize);
    } else {
        tapped = InMenu(*menu);
    }
    if (tapped) {
        // A failed tap sets no pause, so the screen is tried again on the next frame.
        wait_ = lookingFrames;
    }
    return true;
}

// These reasons must stay in step with the branches of InMenu, whose last branch taps the shop
// button because canBuy is the one reason left. A reason added here alone would end up there too.
bool AutoSpender::WorthLeaving(const MainMenu_UI_Ctl& menu) {
    if (menu.canvasTransform == nullptr || !menu.canvasTransform->ActiveInHierarchy() ||
        menu.showingMissionPanel) {
        return false;
    }
    const GameManager* gameManager = GameManager::Instance();
    if (gameManager == nullptr) {
        return false;
    }
    bool freePull = gameManager->firstMatchPlayed && !gameManager->freeGachaUsed;
    bool canPull = PlayerDataManager::HasRoomsToDraw() &&
                   (freePull || PlayerDataManager::CanPlayerUnlockRoom());
    // The records of the game manager are required (records/GameManagerRecords.h).
    bool canBuy =
        PlayerDataManager::HasRoomsToDraw() &&
        PlayerDataManager::HardCurrency() >= gameManager->gameVars->floorHardCurrencyPrice;
    return canPull || NewRoomOffTheFloors() != nullptr || canBuy;
}

bool AutoSpender::InMenu(MainMenu_UI_Ctl& menu) {
    if (SceneFader* fader = SceneFader::Instance(); fader && fader->leaving()) {
        return false;
    }
    // Not null here, because WorthLeaving has just returned true in the same call of Act.
    const GameManager* gameManager = GameManager::Instance();
    bool freePull = gameManager->firstMatchPlayed && !gameManager->freeGachaUsed;
    if (PlayerDataManager::HasRoomsToDraw() &&
        (freePull || PlayerDataManager::CanPlayerUnlockRoom())) {
        return Tap(menu.gachaButton);
    }
    if (NewRoomOffTheFloors() != nullptr) {
        return Tap(menu.goToCustomization);
    }
    return Tap(menu.shopButton);
}

bool AutoSpender::InGacha(Gacha_Ctl& gacha) {
    if (Shows(gacha.fadeImage)) {
        return false;
    }
    if (gacha.insideGachaAnim) {
        // Once, to hurry the machine along, as an impatient player does.
        if (skipped_) {
            return false;
        }
        // Cleared when the next pull is tapped, so each pull is hurried at most once.
        skipped_ = true;
        TapAt({5.0f, 5.0f});
        return true;
    }
    if (Shows(gacha.tapButton)) {
        return !gacha.launchedTapAnim && Tap(gacha.tapButton);
    }
    if (Shows(gacha.inforPanel)) {
        // The room won is read first; the back button has popped in by then.
        if (++readFrames_ < readingFrames || !Shows(gacha.backButton)) {
            return false;
        }
        readFrames_ = 0;
        return Tap(gacha.backButton);
    }
    // A button that shows but cannot be pressed makes Tap fail, and the visit then ends through
    // the back button.
    if (Shows(gacha.gachaButton) && Tap(gacha.gachaButton)) {
        ++pulls_;
        skipped_ = false;
        return true;
    }
    return Tap(gacha.backButton);
}

bool AutoSpender::InCustomization(Customize_Ctl& customize) {
    if (Shows(customize.fadeImage)) {
        return false;
    }
    if (CustomizePopup2* chooser = CustomizePopup2::Instance()) {
        return InChooser(*chooser);
    }
    // The empty check also keeps the modulo below from dividing by zero. With three floor buttons,
    // placements 0 to 3 pick buttons 0, 1, 2 and 0 again.
    if (NewRoomOffTheFloors() == nullptr || customize.floorButtons.empty()) {
        return Tap(customize.backButton);
    }
    // The floors in turn, bottom up: every new room gets a floor of its own.
    const CustomizableFloorButton& floor =
        *customize.floorButtons[static_cast<size_t>(placements_) % customize.floorButtons.size()];
    const auto* box = floor.GetComponent<engine::BoxCollider2D>();
    if (box == nullptr) {
        return false;
    }
    // A floor is tapped through its collider in the world, so the point is the floor's position
    // shifted by the collider's offset.
    engine::Vec3 origin = floor.transform().position();
    return TapWorld({origin.x + box->offset().x, origin.y + box->offset().y, 0.0f});
}

// Searches the slots showing now, then turns right, and goes back once there is no right button.
// Counting a placement moves InCustomization on to the next floor.
bool AutoSpender::InChooser(CustomizePopup2& chooser) {
    for (FloorCustomizeSelectionButton* slot : chooser.floorCustomizeSelectionButtons) {
        if (Shows(slot) && slot->floorSO != nullptr && slot->floorSO->neverEquipped &&
            !slot->inUse && Tap(slot->button)) {
            ++placements_;
            return true;
        }
    }
    if (Shows(chooser.rightButton)) {
        return Tap(chooser.rightButton->GetComponent<engine::Button>());
    }
    return Tap(chooser.backButton);
}

// Looks for the first locked entry, turning one page right per call until that entry shows. With
// too little currency every entry is skipped, which leads straight to the back button.
bool AutoSpender::InCatalogue(CataloguePopup& catalogue) {
    const GameManager* gameManager = GameManager::Instance();
    if (gameManager == nullptr || Shows(catalogue.fadeImage)) {
        return false;
    }
    // The records of the game manager are required (records/GameManagerRecords.h).
    const int price = gameManager->gameVars->floorHardCurrencyPrice;
    for (CatalogueFloor* entry : catalogue.entries) {
        // The locked look is set on every entry, whichever page shows it.
        if (PlayerDataManager::HardCurrency() < price || !entry->lockedContainer->activeSelf()) {
            continue;
        }
        if (!Shows(entry)) {
            return Tap(catalogue.rightButton);
        }
        if (Tap(entry->buyButton)) {
            ++purchases_;
            return true;
        }
    }
    return Tap(catalogue.backButton);
}

// True means a tap was queued, not that the game has acted on it; the counters and the pause in
// Act rest on this result.
bool AutoSpender::Tap(const engine::Button* button) {
    if (button == nullptr || !button->IsInteractable()) {
        return false;
    }
    const auto* rect = button->GetComponent<engine::RectTransform>();
    std::optional<engine::Rect> onScreen = rect != nullptr ? rect->ScreenRect() : std::nullopt;
    if (!onScreen) {
        return false;
    }
    TapAt(onScreen->center());
    return true;
}

// For things without a screen rect; with no main camera the point cannot be placed and nothing is
// queued.
bool AutoSpender::TapWorld(engine::Vec3 point) {
    const engine::Camera* camera = engine::Camera::Main(engine_);
    if (camera == nullptr) {
        return false;
    }
    engine::Vec3 screen = camera->WorldToScreenPoint(point);
    TapAt({screen.x, screen.y});
    return true;
}

void AutoSpender::TapAt(engine::Vec2 screen) {
    engine_.input().QueuePointerDown(screen);
    engine_.input().QueuePointerUp(screen);
}
