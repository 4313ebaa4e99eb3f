#pragma once

#include "engine/Component.h"
#include "engine/Subscription.h"

// One of the two hold-to-move buttons of the HUD. It sits on an object with an
// engine::Button and follows that button's pointer: a press on the button sets
// `buttonPressed`, letting go (or sliding off while held) clears it. Input_Ctl reads it
// every frame.
class DirectionButton : public engine::Component {
public:
    bool buttonPressed = false;

    // The pointer went down on the button / came up or slid off.
    void OnPointerDown();
    void OnPointerUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription down_;
    engine::Subscription up_;
};
