#pragma once

#include <vector>

#include "engine/core/Subscription.h"
#include "engine/math/Vec2.h"
#include "engine/tweens/TweenHandle.h"
#include "frontend/Popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
struct Template;
}  // namespace engine

struct FloorSO;
class CatalogueFloor;
class PageDots;

// The room catalogue, made from the template at resourcePath under the screen that opens it:
// every room of the game, the locked ones first (secret ones last), then the owned ones, six
// a page with arrows and dots. A locked room can be bought with hard currency instead of
// tried for at the gacha; with too little, the shop opens on top. An information panel shows
// a room's description and guests. The screen shows both balances (the hard currency follows
// every change), the rooms owned out of all of them, a way to the shop and one to the gacha.
//
// Tab 0 is the rooms; any other tab is the boosters', which has no content: it only hides
// the rooms (and its own tab button stays hidden). The back button (or the back key, which
// first closes the information panel) removes it at once.
class CataloguePopup : public Popup {
public:
    static constexpr const char* resourcePath = "Popups/Screen.Catalogue2";
    // Seconds of the cover on the way to the gacha.
    static constexpr float gachaFadeTime = 0.7f;

    // The catalogue last opened, or null once it is gone.
    static CataloguePopup* Instance();
    // Makes a catalogue under `parent` and makes it Instance.
    static CataloguePopup& GetInstance(engine::GameObject& parent);

    engine::Image* fadeImage = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Text* hardCurrencyText = nullptr;
    // The owned rooms, and "/" with the count of all rooms.
    engine::Text* unlockedRooms = nullptr;
    engine::Text* totalRooms = nullptr;
    // An entry is made from floorButtonPrefab under viewportContent for each room; a page
    // shows them at entryPlaces, in reading order.
    const engine::Template* floorButtonPrefab = nullptr;
    engine::GameObject* viewportContent = nullptr;
    std::vector<engine::Vec2> entryPlaces;
    engine::Button* addHardCurrencyButton = nullptr;
    engine::Button* backButton = nullptr;
    // The rooms tab: its button (shown while the other tab is open), its active look and its
    // content; the boosters tab's button.
    engine::Button* roomsButton = nullptr;
    engine::GameObject* roomsActiveTab = nullptr;
    engine::Button* boostersButton = nullptr;
    engine::GameObject* floorCatalogue = nullptr;
    // The information panel.
    engine::GameObject* infoPanel = nullptr;
    engine::Text* floorName = nullptr;
    engine::Text* floorDesc = nullptr;
    engine::Image* floorImage = nullptr;
    engine::Image* floorChar1 = nullptr;
    engine::Image* floorChar2 = nullptr;
    engine::Image* floorChar3 = nullptr;
    engine::Button* infoPanelClose = nullptr;
    engine::Button* GoToGachaButton = nullptr;
    // Paging through the entries.
    engine::Button* leftButton = nullptr;
    engine::Button* rightButton = nullptr;
    PageDots* dots = nullptr;

    // The entries, in the list's order, and the page shown.
    std::vector<CatalogueFloor*> entries;
    int currentPage = 0;

    // Fills and wires the screen and opens tab `tabIndex`.
    void Init(int tabIndex);
    void OpenFloorCatalogueTab();
    void OpenBoostersCatalogueTab();
    void HardCurrencyChanged();
    // The owned rooms out of all of them.
    void UpdateCounters();
    void ShowInfoPanel(const FloorSO& floor);
    void HideInfoPanel();
    // The shop, on top of the catalogue.
    void OpenShop();
    void ShowPage(int page);
    int PageCount() const;
    // Stops following the hard currency and removes the screen (ClosePopup).
    void ClosePopupPressed();
    // Covers the screen and changes to the gacha; once.
    void GachaButtonClicked();
    bool Back() override;

    void OnDestroy() override;

protected:
    void OnClose() override;

private:
    void BuildRoomList();

    std::vector<engine::Subscription> clicks_;
    engine::Subscription hardCurrency_;
    engine::TweenHandle fade_;
    bool listBuilt_ = false;
    bool toGacha_ = false;
};
