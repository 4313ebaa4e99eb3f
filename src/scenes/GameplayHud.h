#pragma once

#include "engine/Vec3.h"

namespace engine {
class GameObject;
}  // namespace engine

class Input_Ctl;
class UI_Ctl;

// Builds the match's heads-up display, as ART.md lays it out on the 1080 x 1920 design:
// a top bar (pause button left, booster buttons under it), a bottom bar with the two
// hold-to-move buttons (down left, up right) and their electricity overlays, the
// end-of-match grey and text, the developer controls, and the root the match's screens
// open under. The score is a text in the world, above the building.
//
// The "Gameplay" scene builder calls it once, before the match controller's object is
// first activated:
//
//     engine::GameObject& uiCanvas = GameplayHud::Build(sceneRoot, scorePosition, ui, input);
//     match.uiCanvas = &uiCanvas;
//     ui.hotelFacade = &facadeSprite;  // the building's front is the scene's own art
//     input.elevator_Ctl = &elevator;
//
// Fills every field of `ui` but `hotelFacade`, and the two buttons of `input`. Returns the
// screen layer: the canvas named "UICanvas" under `sceneRoot`.
class GameplayHud {
public:
    static engine::GameObject& Build(engine::GameObject& sceneRoot, engine::Vec3 scorePosition,
                                     UI_Ctl& ui, Input_Ctl& input);

    // Names the autoplay player and tests find the hold buttons by, under the screen layer.
    static constexpr const char* upButtonPath = "BottomBar/UpButton";
    static constexpr const char* downButtonPath = "BottomBar/DownButton";
};
