#pragma once

#include <optional>
#include <vector>

#include "autoplay/AutoSpender.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vec2.h"

namespace engine {
class Button;
class Component;
class Engine;
}  // namespace engine

class Character_Ctl;
class Elevator_Ctl;
class Floor_Ctl;
class Gameplay_Ctl;
class Outage;

// A built-in player for soak runs, benchmarks and `bellhop --autoplay`. It plays as a
// person at the screen would: it looks only at what the screen shows (who waits on which
// floor and how long the queues are, the floor numbers in the guests' bubbles, how much
// room the cabin has, where the car is and which way it moves, whether the doors are open
// and someone is walking through them), chooses a floor to serve, holds the up or down
// button with the pointer (or the arrow keys) and lets go where the car stands nearest
// that floor, so the glide is short and the stop well rated. Controls that drive the car
// the wrong way (a scientist aboard) are noticed from the car's movement and swapped.
// Dialogs with a next button (the tutorial's) are tapped through. Between matches it spends
// the coins and hard currency it earned (AutoSpender).
//
// Around the match it plays the loop a person plays: on the main menu it taps play, on a
// screen with a way on (the tip's button, the pre-match play, the result's collect) it
// taps that once it has read the screen, and it waits through the screens that go on by
// themselves (the post-match missions).
//
// With its hands free (not holding a direction with the pointer) it also taps what a good
// player taps: the clean-floor booster when the fullest queue is about to overflow, the
// stop-spawn booster when several floors show their overflow warning (or when a queue is
// about to overflow and clean-floor is not ready), and a hotel event's button once it has
// been on screen for a moment. While it drives, the car often goes through the event
// button on its way, which the game counts as a hit as well. Floors darkened by a power
// outage keep the queue it saw last.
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
    // Times it tapped a booster button, and the hotel-event button.
    int boosterTaps() const { return boosterTaps_; }
    int eventButtonTaps() const { return eventButtonTaps_; }
    // Times it tapped a screen's way on, and the menu's play.
    int screenTaps() const { return screenTaps_; }
    int menuPlays() const { return menuPlays_; }
    // What it did between matches.
    const AutoSpender& spender() const { return spender_; }

    // Frames between two dialog taps, as a person reads the new line first.
    static constexpr int dialogReadingFrames = 30;
    // Frames the doors stay open, at least, before the car may leave: the unloading and
    // boarding start in the frames after the doors open.
    static constexpr int minimumOpenFrames = 3;
    // Frames the event button has been on screen before it is tapped: a person's reaction.
    static constexpr int eventButtonReactionFrames = 12;
    // A queue with this few free places left is about to overflow.
    static constexpr int overflowMargin = 1;
    // Floors showing their overflow warning at once that make spawning worth stopping.
    static constexpr int warningFloorsForStopSpawn = 2;
    // Frames between two booster taps, as a person looks at what the first one did.
    static constexpr int boosterWatchingFrames = 30;

private:
    enum class Held { None, Up, Down };
    // What the player knows of a floor's queue: its occupied places and its warning.
    struct FloorView {
        int waiting = 0;
        bool warning = false;
    };

    void OnFrameStart();
    void Drive(Gameplay_Ctl& match, Elevator_Ctl& elevator);
    // Refreshes floorViews_ from the floors that are lit.
    void LookAtFloors(const Gameplay_Ctl& match);
    // Taps a booster or the event button when that is worth it; true when it tapped.
    bool UseFreeHand(const Gameplay_Ctl& match, const Elevator_Ctl& elevator);
    // Whether the fullest queue is about to overflow with no cabin about to take it in.
    bool QueueAboutToOverflow(const Gameplay_Ctl& match, const Elevator_Ctl& elevator) const;
    // Where the running event's button shows, once it has been seen long enough.
    std::optional<engine::Vec2> EventButtonPoint(const Gameplay_Ctl& match);
    // The power outage running now, if any.
    static const Outage* RunningOutage(const Gameplay_Ctl& match);
    // Whether the outage darkens the floor at this index of the match's list.
    static bool IsDark(const Outage* outage, size_t floorIndex);
    // The occupied queue places the player knows of on the floor at this index.
    int Waiting(size_t floorIndex) const {
        return floorIndex < floorViews_.size() ? floorViews_[floorIndex].waiting : 0;
    }
    // A ready booster button's centre, if it shows one.
    static std::optional<engine::Vec2> ReadyButtonPoint(const engine::Button* button);
    void Tap(engine::Vec2 point);
    void TapBooster(engine::Vec2 point);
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
    // Taps the way on of the screen on top, or the menu's play, once it has been read;
    // false when no screen or menu is waiting for a tap.
    bool TapScreen();
    // The button a person would tap now outside a match: the top screen's way on, or play
    // on a menu that shows with nothing over it.
    const engine::Button* ScreenButton(bool& onMenu) const;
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
    // One per floor of the match, in the match's order.
    std::vector<FloorView> floorViews_;
    // Frames the event button has been on screen in a row.
    int eventButtonSeenFrames_ = 0;
    int boosterWait_ = 0;
    int boosterTaps_ = 0;
    int eventButtonTaps_ = 0;
    // The button of the screen being read, and for how many frames it has been.
    const engine::Button* readButton_ = nullptr;
    int readFrames_ = 0;
    int screenTaps_ = 0;
    int menuPlays_ = 0;
    AutoSpender spender_;
};
