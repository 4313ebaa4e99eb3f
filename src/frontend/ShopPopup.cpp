#include "frontend/ShopPopup.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

ShopPopup& ShopPopup::GetInstance(engine::GameObject& parent) {
    const engine::Template* source = parent.engine().templates().Find(resourcePath);
    if (source == nullptr) {
        throw std::logic_error(std::string("no screen template registered at ") + resourcePath);
    }
    engine::GameObject& object = parent.engine().Instantiate(*source, &parent);
    object.SetActive(true);
    auto* shop = object.GetComponent<ShopPopup>();
    if (shop == nullptr) {
        throw std::logic_error(std::string("the screen template at ") + resourcePath +
                               " makes no shop");
    }
    return *shop;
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
    ClosePopup();
}

void ShopPopup::ClosePopup() {
    if (closed_) {
        return;
    }
    closed_ = true;
    engine().Destroy(gameObject());
}
