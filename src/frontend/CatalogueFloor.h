#pragma once

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

struct FloorSO;

// One room of the catalogue: its picture, name and price, and its look from its state. A
// locked room shows the locked look with its hard-currency price and the buy button; an owned
// one shows it is owned; a locked secret room is a black silhouette named "Secret", with no
// price, no buy button and no information button.
class CatalogueFloor : public engine::Component {
public:
    const FloorSO* floorSO = nullptr;
    engine::Text* roomNameText = nullptr;
    engine::Text* priceText = nullptr;
    engine::Image* floorArt = nullptr;
    // The locked look, with the buy button inside it.
    engine::GameObject* lockedContainer = nullptr;
    // The caption beside the price that offers the unlock.
    engine::GameObject* textUnlockFor = nullptr;
    // Shown on a room the player owns.
    engine::GameObject* ownedMark = nullptr;
    engine::Button* buyButton = nullptr;
    engine::Button* infoButton = nullptr;

    static constexpr const char* secretName = "Secret";

    void SetUp(const FloorSO& floor);
    // The look from the room's state: owned, locked, or secret and locked.
    void SetupBuyButton();
    // Buys the room, or opens the shop when the hard currency falls short.
    void BuyFloor();
    void FloorInfoButon();

    void Awake() override;

private:
    engine::Subscription buy_;
    engine::Subscription info_;
};
