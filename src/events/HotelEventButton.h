#pragma once

#include "engine/core/Component.h"
#include "engine/core/Events.h"
#include "engine/core/Subscription.h"

namespace engine {
class BoxCollider2D;
class Button;
class GameObject;
struct Template;
}  // namespace engine

// The hotel-event button in the building. It shows the running event's bubble art inside
// itself and raises WildCardButtonPressed on every hit: a tap on its tap area, or any box
// (the elevator's, while an event runs) starting to overlap the trigger box on its own
// object. The event controller moves, shows and hides the button through its parent.
//
// The scene builder fills `tapArea` before the button is first activated.
class HotelEventButton : public engine::Component {
public:
    // The bubble art shown now: a child of the button, destroyed when replaced.
    engine::GameObject* bubbleImage = nullptr;
    // The pressable area whose clicks are taps on the button.
    engine::Button* tapArea = nullptr;

    engine::Events<>& WildCardButtonPressed() { return wildCardButtonPressed_; }

    // Replaces the bubble art by a new copy of `bubbleArt`.
    void SetBubbleImage(const engine::Template& bubbleArt);
    // A tap on the button: one hit.
    void Pressed();

    void Awake() override;
    void OnTriggerEnter2D(engine::BoxCollider2D& other) override;

private:
    engine::Events<> wildCardButtonPressed_;
    engine::Subscription tap_;
};
