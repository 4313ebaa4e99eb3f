#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "frontend/Popup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The shop: five packs of hard currency, each with its title, description, price and amount,
// opened from the main menu's free-coins button and from the room catalogue, on top of the
// screen that opens it. The packs' texts are screen data (layouts/Shop.json). This build
// sells nothing: it has no store to buy through, so every pack's button is disabled and the
// screen says so plainly. The close button (or the back key) plays its "Out" with the closing
// sound; the end of "Out" removes it.
class ShopPopup : public Popup {
public:
    static constexpr const char* resourcePath = "Popups/Popup.Shop";
    static constexpr size_t packCount = 5;

    // Makes a shop under `parent` (the screen that opens it), over what `parent` shows.
    static ShopPopup& GetInstance(engine::GameObject& parent);

    // Per pack, first to fifth: its button, title, description, price and amount.
    std::array<engine::Button*, packCount> packButtons{};
    std::array<engine::Text*, packCount> packTitles{};
    std::array<engine::Text*, packCount> packDescs{};
    std::array<engine::Text*, packCount> itemPrices{};
    std::array<engine::Text*, packCount> itemHardCurrencyValues{};
    engine::Button* closeButton = nullptr;
    // The store's identifiers of the packs; none in a build without a store.
    std::vector<std::string> packageIds;

    // The packs can be bought: a store knows their identifiers.
    bool StoreAvailable() const { return !packageIds.empty(); }

    void ClosePopupButton();
    bool Back() override;

    void Awake() override;

private:
    engine::Subscription close_;
};
