/*
 * Builds the paged list of rooms and keeps the balances, counters and information panel around it
 * up to date. GetInstance makes the screen and records it for Instance, through which the entries
 * reach it; Init must follow, as it wires the buttons and opens a tab. Opening the rooms tab
 * builds the entries once, and from then on ShowPage alone decides which of them are visible and
 * where they stand. Leaving goes through ClosePopupPressed, or through a fade to the gacha scene.
 */
#include "frontend/CataloguePopup.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifeToken.h"
#include "engine/tweens/TweenTargets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/CatalogueFloor.h"
#include "frontend/PageDots.h"
#include "frontend/ShopPopup.h"
#include "progress/PlayerDataManager.h"
#include "records/FloorSO.h"
#include "run/GameManager.h"

namespace {

// Holds the catalogue together with its object's life token, so that Get can tell when the object
// is gone instead of returning a dangling pointer.
engine::Ref<CataloguePopup>& LastOpened() {
    static engine::Ref<CataloguePopup> last;
    return last;
}

void SetActive(engine::GameObject* part, bool active) {
    if (part != nullptr) {
        part->SetActive(active);
    }
}

// Switches the whole object the component sits on, not just the component.
void SetActive(engine::Component* part, bool active) {
    if (part != nullptr) {
        part->gameObject().SetActive(active);
    }
}

void Show(engine::Image* image, const engine::Sprite* sprite) {
    if (image != nullptr) {
        image->SetSprite(sprite);
    }
}

}  // namespace

CataloguePopup* CataloguePopup::Instance() {
    CataloguePopup* last = LastOpened().Get();
    // A closed catalogue goes at the end of the frame; it is already gone for everyone else.
    return last != nullptr && !last->leaving() ? last : nullptr;
}

CataloguePopup& CataloguePopup::GetInstance(engine::GameObject& parent) {
    CataloguePopup& catalogue = Open<CataloguePopup>(resourcePath, &parent);
    LastOpened() = engine::Ref<CataloguePopup>(&catalogue, catalogue.gameObject().lifeToken());
    return catalogue;
}

void CataloguePopup::Init(int tabIndex) {
    if (coinsText != nullptr) {
        coinsText->SetText(std::to_string(PlayerDataManager::Coins()));
    }
    // Fills in the balance at once; the subscription below takes care of later changes.
    HardCurrencyChanged();
    hardCurrency_ =
        PlayerDataManager::OnHardCurrencyChanged().Subscribe([this] { HardCurrencyChanged(); });

    // Dropping the old subscriptions keeps a repeated Init from handling one click twice.
    clicks_.clear();
    auto wire = [this](engine::Button* button, std::function<void()> handler) {
        if (button != nullptr) {
            clicks_.push_back(button->onClick().Subscribe(std::move(handler)));
        }
    };
    wire(addHardCurrencyButton, [this] { OpenShop(); });
    wire(backButton, [this] { ClosePopupPressed(); });
    wire(infoPanelClose, [this] { HideInfoPanel(); });
    wire(GoToGachaButton, [this] { GachaButtonClicked(); });
    wire(roomsButton, [this] { OpenFloorCatalogueTab(); });
    // The arrows may ask for a page out of range, since ShowPage clamps the number.
    wire(leftButton, [this] { ShowPage(currentPage - 1); });
    wire(rightButton, [this] { ShowPage(currentPage + 1); });

    UpdateCounters();
    SetActive(boostersButton, false);
    SetActive(infoPanel, false);
    if (tabIndex != 0) {
        OpenBoostersCatalogueTab();
    } else {
        OpenFloorCatalogueTab();
    }
}

void CataloguePopup::OpenFloorCatalogueTab() {
    // Does its work on the first successful call, so coming back to this tab keeps the page the
    // player was on.
    BuildRoomList();
    SetActive(roomsActiveTab, true);
    SetActive(floorCatalogue, true);
    SetActive(roomsButton, false);
}

void CataloguePopup::OpenBoostersCatalogueTab() {
    engine().log().Info("OpenBoostersCatalogueTab");
    SetActive(roomsActiveTab, false);
    SetActive(floorCatalogue, false);
    SetActive(roomsButton, true);
}

void CataloguePopup::BuildRoomList() {
    const GameManager* gameManager = GameManager::Instance();
    // The flag is set only past this check, so a call that lacks a needed part leaves the list to
    // be built by a later one.
    if (listBuilt_ || gameManager == nullptr || floorButtonPrefab == nullptr ||
        viewportContent == nullptr) {
        return;
    }
    listBuilt_ = true;
    // A copy, so that appending the owned rooms leaves the game manager's own list alone. The
    // order is fixed here: a room bought later keeps its place among the entries.
    std::vector<const FloorSO*> rooms = gameManager->lockedFloors;
    rooms.insert(rooms.end(), gameManager->unlockedFloors.begin(),
                 gameManager->unlockedFloors.end());
    for (const FloorSO* room : rooms) {
        engine::GameObject& made = engine().Instantiate(*floorButtonPrefab, viewportContent);
        made.SetActive(true);
        // An object without a CatalogueFloor is left out of the entries, which lets ShowPage use
        // them without a null check.
        if (auto* entry = made.GetComponent<CatalogueFloor>()) {
            entry->SetUp(*room);
            entries.push_back(entry);
        }
    }
    // The dots have to exist before ShowPage marks the current one.
    if (dots != nullptr) {
        dots->CreateDots(PageCount());
    }
    ShowPage(0);
}

int CataloguePopup::PageCount() const {
    const int perPage = static_cast<int>(entryPlaces.size());
    if (perPage == 0) {
        return 0;
    }
    // Rounds up so that a part-filled last page counts: with 6 places, 12 entries give 17 / 6 = 2
    // pages and 13 give 18 / 6 = 3.
    return (static_cast<int>(entries.size()) + perPage - 1) / perPage;
}

void CataloguePopup::ShowPage(int page) {
    const int pages = PageCount();
    // Zero pages means no places or no entries. Returning here avoids a division by zero below and
    // a clamp whose upper bound would be -1.
    if (pages == 0) {
        return;
    }
    currentPage = std::clamp(page, 0, pages - 1);
    const size_t perPage = entryPlaces.size();
    for (size_t i = 0; i < entries.size(); ++i) {
        engine::GameObject& entry = entries[i]->gameObject();
        // With 6 places, entry 8 belongs to page 8 / 6 = 1, the second one, and stands at place 8
        // % 6 = 2.
        bool shown = static_cast<int>(i / perPage) == currentPage;
        entry.SetActive(shown);
        if (auto* rect = entry.GetComponent<engine::RectTransform>(); rect && shown) {
            rect->SetAnchoredPosition(entryPlaces[i % perPage]);
        }
    }
    // Each arrow disappears at its end of the list; with a single page both are hidden.
    SetActive(leftButton, currentPage > 0);
    SetActive(rightButton, currentPage < pages - 1);
    if (dots != nullptr) {
        dots->SetDotStatus(currentPage);
    }
}

void CataloguePopup::HardCurrencyChanged() {
    if (hardCurrencyText != nullptr) {
        hardCurrencyText->SetText(std::to_string(PlayerDataManager::HardCurrency()));
    }
}

void CataloguePopup::UpdateCounters() {
    const GameManager* gameManager = GameManager::Instance();
    if (gameManager == nullptr) {
        return;
    }
    size_t owned = gameManager->unlockedFloors.size();
    if (unlockedRooms != nullptr) {
        unlockedRooms->SetText(std::to_string(owned));
    }
    if (totalRooms != nullptr) {
        // The lists of owned and locked rooms together make up the total: 4 owned and 11 locked
        // read "4" and "/15".
        totalRooms->SetText("/" + std::to_string(owned + gameManager->lockedFloors.size()));
    }
}

void CataloguePopup::ShowInfoPanel(const FloorSO& floor) {
    if (floorName != nullptr) {
        floorName->SetText(floor.displayName);
    }
    if (floorDesc != nullptr) {
        floorDesc->SetText(floor.displayDesc);
    }
    Show(floorImage, floor.floorSprite);
    Show(floorChar1, floor.char1);
    Show(floorChar2, floor.char2);
    Show(floorChar3, floor.char3);
    SetActive(infoPanel, true);
}

void CataloguePopup::HideInfoPanel() {
    SetActive(infoPanel, false);
}

void CataloguePopup::OpenShop() {
    // The shop becomes a sibling of the catalogue under the same parent; a catalogue without a
    // parent holds the shop itself.
    engine::GameObject* parent = gameObject().parent();
    ShopPopup::GetInstance(parent != nullptr ? *parent : gameObject());
}

void CataloguePopup::ClosePopupPressed() {
    ClosePopup();
}

void CataloguePopup::OnClose() {
    // From here on a change of balance no longer reaches the closing screen.
    hardCurrency_.Reset();
}

// Reports the key as handled in all cases, even when it does nothing because the change to the
// gacha has begun.
bool CataloguePopup::Back() {
    if (infoPanel != nullptr && infoPanel->activeSelf()) {
        HideInfoPanel();
    } else if (!toGacha_) {
        ClosePopupPressed();
    }
    return true;
}

void CataloguePopup::GachaButtonClicked() {
    if (toGacha_) {
        return;
    }
    // Not reset anywhere in this class, so further presses cannot start a second fade or scene
    // change.
    toGacha_ = true;
    // Shared by both ways out: called directly when there is no cover image, otherwise when the
    // fade completes.
    auto change = [this] {
        if (GameManager* gameManager = GameManager::Instance()) {
            gameManager->ChangeScene("GachaScene");
        } else {
            engine().scenes().LoadScene("GachaScene");
        }
    };
    if (fadeImage == nullptr) {
        change();
        return;
    }
    fadeImage->gameObject().SetActive(true);
    // The cover starts fully transparent, so switching its object on does not black out the screen
    // before the fade.
    fadeImage->SetColor(engine::Color::Black().WithAlpha(0.0f));
    fade_ = engine::FadeTo(*fadeImage, 1.0f, gachaFadeTime).OnComplete(change);
}

void CataloguePopup::OnDestroy() {
    // A newer catalogue may have taken the slot already, and the old one must not clear it.
    if (LastOpened().Get() == this) {
        LastOpened() = {};
    }
}
