#pragma once

#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

class Button;
class GameObject;
class Graphic;

// Takes the pointer to the interface: finds what a press lands on and drives the button
// it reaches (see Button). The top-most target under the pointer wins: interface before
// world, then the higher canvas sorting order, then the later in hierarchy order (the one
// drawn on top). Targets are the enabled graphics that are raycast targets, outside
// canvas groups that let presses through, and the enabled buttons themselves. Graphics
// and buttons register while enabled; the input model calls the pointer operations in
// the order the events came.
class EventSystem {
public:
    void Register(Graphic& graphic);
    void Unregister(Graphic& graphic);
    void Register(Button& button);
    // Lets go of the button if it was held.
    void Unregister(Button& button);

    // The button a press at this screen point would reach, interactable or not; null when
    // it lands on nothing or on an element with no button above it.
    Button* ButtonAt(Vec2 screen) const;
    Button* pressedButton() const { return pressed_; }

    void PointerDown(Vec2 screen);
    // Sliding off the held button (or the button becoming unable to take it) lets go of
    // it without a click.
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen);
    // Lets go of the held button without a click.
    void PointerCancel();

private:
    struct Hit {
        const GameObject* object = nullptr;
        int order = 0;
        bool ui = false;
    };
    static bool Above(const Hit& a, const Hit& b);
    static bool HitsWorldButton(const Button& button, Vec2 screen, Hit& hit);
    void LetGo();

    std::vector<Graphic*> graphics_;
    std::vector<Button*> buttons_;
    Button* pressed_ = nullptr;
};

}  // namespace engine
