/*
 * Turns the press and release events of an engine button into a held state and a pressed look. The
 * events set and clear the state, Update ends a hold whose finger had slid off, and LateUpdate
 * draws the look from the state and the time of the last press. Subscriptions last from OnEnable
 * to OnDisable.
 */
#include "match/DirectionButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

void DirectionButton::OnPointerDown() {
    buttonPressed = true;
    heldOffButton_ = false;
    pressedAt_ = engine().time().unscaledTime();
    if (const auto* button = GetComponent<engine::Button>()) {
        pointer_ = button->pressingPointer();
    }
}

void DirectionButton::OnPointerUp() {
    // A release event while the pointer is still down means that the finger slid off, so the hold
    // goes on and Update watches for its end.
    if (engine().input().IsPointerHeld(pointer_)) {
        heldOffButton_ = true;
        return;
    }
    buttonPressed = false;
}

void DirectionButton::OnEnable() {
    if (auto* button = GetComponent<engine::Button>()) {
        down_ = button->OnPointerDown().Subscribe([this] { OnPointerDown(); });
        up_ = button->OnPointerUp().Subscribe([this] { OnPointerUp(); });
    }
}

void DirectionButton::Update() {
    // Up this frame also when a new press followed at once: that one is not this hold.
    const engine::Input& input = engine().input();
    if (heldOffButton_ && (!input.IsPointerHeld(pointer_) || input.GetPointerUp(pointer_))) {
        heldOffButton_ = false;
        buttonPressed = false;
    }
}

void DirectionButton::LateUpdate() {
    bool look = buttonPressed ||
                (pressedAt_ && engine().time().unscaledTime() - *pressedAt_ < minimumPressedLook);
    // pressedLook_ remembers the last drawn look, so one more pass runs after the look ends and
    // sets the scale back to 1. A tap from 10.00 to 10.05 seconds looks pressed until 10.15.
    if (!buttonPressed && !pressedLook_ && !look) {
        return;
    }
    pressedLook_ = look;
    float scale = look ? pressedScale : 1.0f;
    transform().SetLocalScale({scale, scale, 1.0f});
    if (auto* button = GetComponent<engine::Button>()) {
        if (engine::Graphic* picture = button->targetGraphic(); picture != nullptr && look) {
            picture->SetTint({pressedShade, pressedShade, pressedShade, 1.0f});
        }
    }
}

void DirectionButton::OnDisable() {
    down_.Reset();
    up_.Reset();
    // A hidden button cannot be held, whichever of the two learns of the hiding first.
    buttonPressed = false;
    heldOffButton_ = false;
    pressedLook_ = false;
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}
