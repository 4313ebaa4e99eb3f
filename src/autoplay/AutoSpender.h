#pragma once

#include <optional>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

class CataloguePopup;
class CustomizePopup2;
class Customize_Ctl;
class Gacha_Ctl;
class MainMenu_UI_Ctl;
class ShopPopup;

// The built-in player's hands between matches: it spends what the matches earn as a player
// would, so that long headless runs go through the whole economy. On the main menu it goes
// to the gacha when it can pull, to customization when a room has never been placed, and to
// the catalogue when it can buy a room, in that order, before it plays. In the gacha scene it
// pulls
// whenever it can pay (or the free pull is there), taps the machine once to hurry it, taps the
// padlock open, reads the room won and goes back to the machine, and leaves for the menu when
// it cannot pull any more. In the customization scene it puts every room never placed on a
// floor (the floors in turn, bottom up, one room each) and goes back, which saves the layout.
// In the catalogue it buys the first locked room it can pay for, or closes it; a shop in its
// way it closes.
//
// Like the rest of the built-in player it looks only at what the screen shows, presses
// through the engine's input at the start of a frame (AutoPlayer calls Act), waits a
// person's moment between two taps, and draws none of the game's random numbers.
class AutoSpender {
public:
    explicit AutoSpender(engine::Engine& engine) : engine_(engine) {}

    // One frame of the player's attention outside a match: true when the screen is one it
    // plays (a room's screen, or the menu with something to spend on), whether it tapped this
    // frame or waits; false leaves the screen to the rest of the player.
    bool Act();

    // Pulls made, rooms placed on a floor, rooms bought in the catalogue.
    int pulls() const { return pulls_; }
    int placements() const { return placements_; }
    int purchases() const { return purchases_; }

    // Frames between two taps: a person looks at what the last one did.
    static constexpr int lookingFrames = 20;
    // Frames a person reads the room won before going on.
    static constexpr int readingFrames = 60;

private:
    // Whether the menu offers something to spend on, and the tap that goes there.
    static bool WorthLeaving(const MainMenu_UI_Ctl& menu);
    bool InMenu(MainMenu_UI_Ctl& menu);
    bool InGacha(Gacha_Ctl& gacha);
    bool InCustomization(Customize_Ctl& customize);
    bool InChooser(CustomizePopup2& chooser);
    bool InCatalogue(CataloguePopup& catalogue);
    // Taps the button where the screen shows it; false when it does not show.
    bool Tap(const engine::Button* button);
    // Taps the world where the main camera shows this point.
    bool TapWorld(engine::Vec3 point);
    void TapAt(engine::Vec2 screen);

    engine::Engine& engine_;
    int wait_ = 0;
    // The pull in progress has been hurried along once.
    bool skipped_ = false;
    // Frames the room won has been on screen.
    int readFrames_ = 0;
    int pulls_ = 0;
    int placements_ = 0;
    int purchases_ = 0;
};
