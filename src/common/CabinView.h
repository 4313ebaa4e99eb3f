#pragma once

#include "common/Direction.h"

namespace engine {
class GameObject;
}  // namespace engine

// What the guests and their riding animations see of the elevator (elevator/Elevator_Ctl
// implements it). The guests' folder lies below the elevator's, so a guest never includes
// the elevator's header: it reads the door, the last stop's coin multiplier and the
// player's hold through this, reached as Match::Instance()->Cabin().
class CabinView {
public:
    // The object riding effects are attached to: they move with the cabin.
    virtual engine::GameObject& CabinObject() = 0;
    // The cabin door, whose x divides the floor side from the cabin side; null when the
    // scene gave none.
    virtual const engine::GameObject* Door() const = 0;
    // Coin multiplier of the last rated stop.
    virtual float StopMultiplier() const = 0;
    // What the player holds now.
    virtual Direction HeldDirection() const = 0;
    // Product of the riders' direction factors: not 1 while a rider reverses the controls.
    virtual float DirectionModifier() const = 0;

protected:
    CabinView() = default;
    ~CabinView() = default;
};
