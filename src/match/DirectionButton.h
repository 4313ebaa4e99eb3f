#pragma once

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

// One of the two hold-to-move buttons of the HUD. It sits on an object with an
// engine::Button: a press on the button sets `buttonPressed`, and letting go of the
// pointer, wherever it is by then, clears it. Input_Ctl reads it every frame.
//
// The engine's button lets go of a finger that slides off it; this one keeps holding,
// since a thumb that drifts off the button while driving has not let go. Such a finger is
// seen coming up in the next Update, so the elevator stops a frame later than after a
// release on the button itself. It follows the finger that pressed it, so another finger
// tapping elsewhere meanwhile changes nothing.
class DirectionButton : public engine::Component {
public:
    bool buttonPressed = false;

    // The pointer went down on the button / came up, or slid off the button.
    void OnPointerDown();
    void OnPointerUp();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Subscription down_;
    engine::Subscription up_;
    // The pointer that pressed the button (Input's number).
    int pointer_ = 0;
    // That finger slid off the button and is still down.
    bool heldOffButton_ = false;
};
