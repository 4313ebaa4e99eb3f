#pragma once

#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

class Button;
class GameObject;
class Graphic;

// Takes the pointers to the interface: finds what a press lands on and drives the button
// it reaches (see Button). Each pointer (the mouse, a finger) holds at most one button and
// a button is held by at most one pointer: a second finger on a held button presses nothing. The
// top-most target under the pointer wins: interface before world, then the higher canvas sorting
// order, then the later in hierarchy order (the one drawn on top). Targets are the enabled graphics
// that are raycast targets, outside canvas groups that let presses through, and the enabled buttons
// themselves. Graphics and buttons register while enabled; the input model calls the pointer
// operations in the order the events came.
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
    // The button that pointer holds, or null.
    Button* HeldBy(int pointer) const;

    void PointerDown(Vec2 screen, int pointer);
    // Sliding off the held button (or the button becoming unable to take it) lets go of
    // it without a click.
    void PointerMove(Vec2 screen, int pointer);
    void PointerUp(Vec2 screen, int pointer);
    // Lets go of every held button without a click.
    void PointerCancel();

private:
    struct Hit {
        const GameObject* object = nullptr;
        int order = 0;
        bool ui = false;
    };
    static bool Above(const Hit& a, const Hit& b);
    struct Hold {
        int pointer = 0;
        Button* button = nullptr;
    };
    static bool HitsWorldButton(const Button& button, Vec2 screen, Hit& hit);
    // Lets go of what the pointer holds, if anything.
    void LetGo(int pointer);

    std::vector<Graphic*> graphics_;
    std::vector<Button*> buttons_;
    std::vector<Hold> held_;
};

}  // namespace engine
