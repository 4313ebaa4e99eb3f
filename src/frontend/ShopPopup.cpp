#include "frontend/ShopPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

ShopPopup& ShopPopup::GetInstance(engine::GameObject& parent) {
    return Open<ShopPopup>(resourcePath, &parent);
}

void ShopPopup::Awake() {
    // Without a store no pack can be bought: the buttons show so, and take no press.
    for (engine::Button* button : packButtons) {
        if (button != nullptr) {
            button->SetInteractable(StoreAvailable());
        }
    }
    if (closeButton != nullptr) {
        close_ = closeButton->onClick().Subscribe([this] { ClosePopupButton(); });
    }
}

void ShopPopup::ClosePopupButton() {
    PlayOut();
}

bool ShopPopup::Back() {
    ClosePopupButton();
    return true;
}
