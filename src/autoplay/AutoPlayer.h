#pragma once

#include <optional>

#include "engine/LifeToken.h"
#include "engine/Subscription.h"
#include "engine/Vec2.h"

namespace engine {
class Button;
class Component;
class Engine;
}  // namespace engine

class Character_Ctl;
class Elevator_Ctl;
class Floor_Ctl;
class Gameplay_Ctl;

// A built-in player for soak runs, benchmarks and `bellhop --autoplay`. It plays as a
// person at the screen would: it looks only at what the screen shows (who waits on which
// floor and how long the queues are, the floor numbers in the guests' bubbles, how much
// room the cabin has, where the car is and which way it moves, whether the doors are open
// and someone is walking through them), chooses a floor to serve, holds the up or down
// button with the pointer (or the arrow keys) and lets go where the car stands nearest
// that floor, so the glide is short and the stop well rated. Controls that drive the car
// the wrong way (a scientist aboard) are noticed from the car's movement and swapped.
// Dialogs with a next button (the tutorial's) are tapped through.
//
// It feeds the engine's input model at the start of every frame (Engine::OnFrameStart),
// so its presses reach the game through exactly the path of a person's, and it draws none
// of the engine's random numbers: a seed plays the same match every time.
class AutoPlayer {
public:
    enum class Hands {
        // Presses the HUD's hold buttons with the pointer.
        Pointer,
        // Holds the up and down arrow keys (the "Vertical" axis).
        Keys,
    };

    explicit AutoPlayer(engine::Engine& engine, Hands hands = Hands::Pointer);
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Times it let go of a button near its target floor, and tapped a dialog's button.
    int releases() const { return releases_; }
    int dialogTaps() const { return dialogTaps_; }

    // Frames between two dialog taps, as a person reads the new line first.
    static constexpr int dialogReadingFrames = 30;
    // Frames the doors stay open, at least, before the car may leave: the unloading and
    // boarding start in the frames after the doors open.
    static constexpr int minimumOpenFrames = 3;

private:
    enum class Held { None, Up, Down };

    void OnFrameStart();
    void Drive(Gameplay_Ctl& match, Elevator_Ctl& elevator);
    // Drives the car towards `target_`, letting go where it stands nearest.
    void Approach(float carY, float step);
    // Whether the car, standing open at its floor, has nobody left to let out or take in.
    bool ReadyToLeave(const Elevator_Ctl& elevator) const;
    // The floor worth serving next, from what is on screen; none to stay.
    Floor_Ctl* ChooseTarget(const Gameplay_Ctl& match, const Elevator_Ctl& elevator) const;
    // The floor number in a guest's bubble, when it shows one.
    static std::optional<int> BubbleNumber(const Character_Ctl& guest);
    // Presses that button (and lets go of the other); None lets go of both.
    void Hold(const Gameplay_Ctl* match, Held button);
    // Where the HUD shows that hold button, if it shows it.
    static std::optional<engine::Vec2> HoldButtonPoint(const Gameplay_Ctl& match, Held button);
    // Taps the next button of a dialog on screen; false when there is none to tap.
    bool TapDialog();
    static std::optional<engine::Vec2> CentreOf(const engine::Button& button);

    engine::Engine& engine_;
    Hands hands_;
    engine::Subscription frameStart_;
    // The match being played; what is known of it starts afresh with the next one.
    engine::Ref<engine::Component> match_;
    // The button the player means to hold, and what its hands hold now: the pointer's
    // place on a hold button, or the keys.
    Held held_ = Held::None;
    std::optional<engine::Vec2> heldAt_;
    Held keysHeld_ = Held::None;
    // The button held through the last frame, whose move the car shows now.
    Held heldLastFrame_ = Held::None;
    Floor_Ctl* target_ = nullptr;
    // The car's height a frame ago, to see where it goes.
    std::optional<float> lastCarY_;
    // The buttons drive the car the other way round (learnt by watching it).
    bool reversed_ = false;
    int openFrames_ = 0;
    int dialogWait_ = 0;
    int releases_ = 0;
    int dialogTaps_ = 0;
};
