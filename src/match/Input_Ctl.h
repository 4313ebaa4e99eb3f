#pragma once

#include "engine/core/Component.h"

class DirectionButton;
class Elevator_Ctl;

// Turns the player's input into the elevator's direction, every frame until the match
// ends: the "Vertical" axis above 0 or the up button held drives up; else the axis below
// 0 or the down button held drives down; with neither button held and the axis at 0 the
// direction is none. Holding both buttons drives up. Input is read before play starts as
// well: the elevator decides whether it may move.
//
// It sits on the match controller's object, ahead of the elevator in the frame, so the
// elevator sees this frame's input; the scene builder assigns the three fields.
class Input_Ctl : public engine::Component {
public:
    DirectionButton* upDirectionButton = nullptr;
    DirectionButton* downDirectionButton = nullptr;
    Elevator_Ctl* elevator_Ctl = nullptr;

    void Update() override;
};
