/*
 * Fills one catalogue entry from a room's record and carries out its purchase. Awake wires the
 * buttons, SetUp stores the record and draws the plain look, and SetupBuyButton then adjusts that
 * look to the room's state. A purchase runs SetupBuyButton again and has the open catalogue
 * refresh its counters.
 */
#include "frontend/CatalogueFloor.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/CataloguePopup.h"
#include "progress/PlayerDataManager.h"
#include "records/FloorSO.h"
#include "records/GameVars.h"
#include "run/GameManager.h"

namespace {

void SetActive(engine::GameObject* part, bool active) {
    if (part != nullptr) {
        part->SetActive(active);
    }
}

// The records of the game manager are required (records/GameManagerRecords.h).
int Price() {
    const GameManager* gameManager = GameManager::Instance();
    return gameManager != nullptr ? gameManager->gameVars->floorHardCurrencyPrice : 0;
}

}  // namespace

void CatalogueFloor::Awake() {
    // Wired once, whatever SetupBuyButton is called for later.
    if (buyButton != nullptr) {
        buy_ = buyButton->onClick().Subscribe([this] { BuyFloor(); });
    }
    if (infoButton != nullptr) {
        info_ = infoButton->onClick().Subscribe([this] { FloorInfoButon(); });
    }
}

void CatalogueFloor::SetUp(const FloorSO& floor) {
    floorSO = &floor;
    gameObject().SetActive(true);
    if (roomNameText != nullptr) {
        roomNameText->SetText(floor.displayName);
    }
    if (floorArt != nullptr) {
        floorArt->SetSprite(floor.floorSprite);
        floorArt->SetColor(engine::Color::White());
    }
    if (priceText != nullptr) {
        priceText->SetText(std::to_string(Price()));
    }
    if (infoButton != nullptr) {
        infoButton->gameObject().SetActive(true);
    }
    // Comes last because a locked secret room overrides what was just set: the name, the white
    // tint and the visible information button.
    SetupBuyButton();
}

void CatalogueFloor::SetupBuyButton() {
    if (floorSO == nullptr) {
        return;
    }
    // Ownership is tested before secrecy, so an owned secret room keeps its real picture and name.
    bool unlocked = PlayerDataManager::IsUnlocked(*floorSO);
    SetActive(ownedMark, unlocked);
    if (unlocked) {
        SetActive(lockedContainer, false);
        SetActive(textUnlockFor, false);
        return;
    }
    if (!floorSO->isSecret) {
        SetActive(lockedContainer, true);
        SetActive(textUnlockFor, true);
        return;
    }
    SetActive(lockedContainer, false);
    SetActive(textUnlockFor, false);
    if (infoButton != nullptr) {
        infoButton->gameObject().SetActive(false);
    }
    if (floorArt != nullptr) {
        floorArt->SetColor(engine::Color::Black());
    }
    if (roomNameText != nullptr) {
        roomNameText->SetText(secretName);
    }
}

void CatalogueFloor::BuyFloor() {
    CataloguePopup* catalogue = CataloguePopup::Instance();
    if (floorSO == nullptr) {
        return;
    }
    // A balance equal to the price is enough: with a price of 50, a balance of 49 opens the shop
    // and 50 goes on to buy.
    if (PlayerDataManager::HardCurrency() < Price()) {
        if (catalogue != nullptr) {
            catalogue->OpenShop();
        }
        return;
    }
    // The price and the room are saved together, or neither is.
    if (PlayerDataManager::BuyFloor(*floorSO, Price())) {
        SetupBuyButton();
        if (catalogue != nullptr) {
            catalogue->UpdateCounters();
        }
    }
}

void CatalogueFloor::FloorInfoButon() {
    // Instance is null once the catalogue is closing, so a late press does nothing.
    if (CataloguePopup* catalogue = CataloguePopup::Instance(); catalogue && floorSO != nullptr) {
        catalogue->ShowInfoPanel(*floorSO);
    }
}
