#include "match/DirectionButton.h"

#include "engine/Button.h"

void DirectionButton::OnPointerDown() {
    buttonPressed = true;
}

void DirectionButton::OnPointerUp() {
    buttonPressed = false;
}

void DirectionButton::OnEnable() {
    if (auto* button = GetComponent<engine::Button>()) {
        down_ = button->OnPointerDown().Subscribe([this] { OnPointerDown(); });
        up_ = button->OnPointerUp().Subscribe([this] { OnPointerUp(); });
    }
}

void DirectionButton::OnDisable() {
    down_.Reset();
    up_.Reset();
    // A hidden button cannot be held, whichever of the two learns of the hiding first.
    buttonPressed = false;
}
