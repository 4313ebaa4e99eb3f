/*
 * Sets the elevator's direction each frame from the vertical axis and two held buttons, leaving it
 * untouched once the match is over.
 */
#include "match/Input_Ctl.h"

#include "elevator/Elevator_Ctl.h"
#include "engine/core/Engine.h"
#include "match/DirectionButton.h"
#include "match/Gameplay_Ctl.h"

void Input_Ctl::Update() {
    if (elevator_Ctl == nullptr) {
        return;
    }
    if (const Gameplay_Ctl* match = Gameplay_Ctl::Instance(); match != nullptr && match->gameOver) {
        return;
    }
    float axis = engine().input().GetAxis("Vertical");
    bool upHeld = upDirectionButton != nullptr && upDirectionButton->buttonPressed;
    bool downHeld = downDirectionButton != nullptr && downDirectionButton->buttonPressed;
    // Up is tested first, so it wins when both buttons are held or when the axis and a button
    // disagree.
    if (axis > 0.0f || upHeld) {
        elevator_Ctl->currentDirection = Direction::Up;
    } else if (axis < 0.0f || downHeld) {
        elevator_Ctl->currentDirection = Direction::Down;
    }
    if (!upHeld && !downHeld && axis == 0.0f) {
        elevator_Ctl->currentDirection = Direction::NoDirection;
    }
}
