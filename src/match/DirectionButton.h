#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

// One of the two hold-to-move buttons of the HUD. It sits on an object with an
// engine::Button: a press on the button sets `buttonPressed`, and letting go of the
// pointer, wherever it is by then, clears it. Input_Ctl reads it every frame.
//
// The button looks pressed (pushed in and darker) from the frame the finger comes down for
// as long as it is held, and for at least `minimumPressedLook` seconds, so that a tap too
// short to move the car (the doors close first) still shows that it was taken.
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
    // After the engine's button has tinted its picture for the frame.
    void LateUpdate() override;
    void OnDisable() override;

    // The pressed look, and how long a tap keeps it (real seconds).
    static constexpr float pressedScale = 0.92f;
    static constexpr float pressedShade = 0.7f;
    static constexpr float minimumPressedLook = 0.15f;

private:
    engine::Subscription down_;
    engine::Subscription up_;
    // The pointer that pressed the button (Input's number).
    int pointer_ = 0;
    // That finger slid off the button and is still down.
    bool heldOffButton_ = false;
    // Real time at which the last press came down; none before the first.
    std::optional<float> pressedAt_;
    bool pressedLook_ = false;
};
