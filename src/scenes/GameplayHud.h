#pragma once

namespace engine {
class GameObject;
}  // namespace engine

class GameSounds;
class Input_Ctl;
class SceneContent;
class UI_Ctl;

// Builds the match's heads-up display, as docs/art.md lays it out on the 1080 x 1920
// design, from its layout file (layouts/GameplayHud.json, GameplayHudLayout): a top bar (pause
// button left, the score on its panel in the centre), a bottom bar with the two hold-to-move
// buttons (down left, up right) and their electricity overlays and, between them, the three booster
// buttons, the end-of-match grey and banner, the developer controls, and the root the match's
// screens open under. The bars and the developer controls stand inside the display's safe
// area (UISafeArea), so a notch or rounded corners never cover a button.
//
// The "Gameplay" scene builder calls it once, before the match controller's object is
// first activated:
//
//     engine::GameObject& uiCanvas = GameplayHud::Build(sceneRoot, content, sounds, ui, input);
//     match.uiCanvas = &uiCanvas;
//     ui.hotelFacade = &facadeSprite;  // the building's front is the scene's own art
//     input.elevator_Ctl = &elevator;
//
// Fills every field of `ui` but `hotelFacade`, and the two buttons of `input`. Returns the
// screen layer: the canvas named "UICanvas" under `sceneRoot`. Its buttons click (from
// `sounds`, which may be null), but for the hold-to-move ones: the car has its own sounds.
class GameplayHud {
public:
    static engine::GameObject& Build(engine::GameObject& sceneRoot, const SceneContent& content,
                                     const GameSounds* sounds, UI_Ctl& ui, Input_Ctl& input);

    // Names the autoplay player and tests find the hold buttons by, under the screen layer.
    static constexpr const char* upButtonPath = "SafeArea/BottomBar/UpButton";
    static constexpr const char* downButtonPath = "SafeArea/BottomBar/DownButton";
};
