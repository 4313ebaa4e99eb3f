#pragma once

#include "scenes/UiBuilder.h"

namespace engine {
class Sprite;
}

// layouts/GameplayHud.json: the match's heads-up display, in design units (docs/art.md lays
// it out). Places are on the screen unless a comment says on what; a picture named alone
// fills what it lies on. Every member is required.
struct GameplayHudLayout {
    // The top bar (about 8% of the height), opaque: the score is the interface's, on its
    // panel in the middle (placed on the screen, over the bar, so that it stays when the bar
    // goes), and the pause button stands at its left.
    UiBuilder::PictureLayout topBar;
    UiBuilder::PictureLayout pauseButton;
    UiBuilder::PictureLayout scorePanel;
    UiBuilder::TextStyle score;

    // The bottom bar (about 14%): the hold-to-move buttons, down left and up right, with
    // the booster row between them.
    UiBuilder::PictureLayout bottomBar;
    UiBuilder::PictureLayout downButton;
    UiBuilder::PictureLayout upButton;
    // On each hold button, the arrow of the other direction turned by `arrowAngle` (half
    // round), so that at rest it points the button's own way; the Scientist's flip turns it
    // back. The electricity overlay turns with it.
    UiBuilder::PictureLayout downArrow;
    UiBuilder::PictureLayout upArrow;
    float arrowAngle = 0.0f;
    const engine::Sprite* electricity = nullptr;

    // The booster buttons on the bottom bar; on each, the cooldown overlay (filled
    // vertically) and the stock badge with its number.
    UiBuilder::PictureLayout stopSpawnButton;
    UiBuilder::PictureLayout superSnapButton;
    UiBuilder::PictureLayout cleanFloorButton;
    const engine::Sprite* boosterCooldown = nullptr;
    UiBuilder::PictureLayout stockBadge;
    UiBuilder::TextStyle stockAmount;

    // The end of the match: the grey over everything, its banner, and the text over both
    // (which the match fades in).
    const engine::Sprite* gameOverGrey = nullptr;
    UiBuilder::PictureLayout gameOverBanner;
    UiBuilder::LabelLayout gameOverText;

    // The developer controls: the button that shows the panel, and on the panel the two
    // buttons with their labels.
    UiBuilder::PanelLayout devButton;
    UiBuilder::PanelLayout devPanel;
    UiBuilder::PanelLayout addScoreButton;
    UiBuilder::TextStyle addScoreLabel;
    UiBuilder::PanelLayout gameOverButton;
    UiBuilder::TextStyle gameOverLabel;

    template <class V>
    void VisitFields(V& v) {
        v("topBar", topBar);
        v("pauseButton", pauseButton);
        v("scorePanel", scorePanel);
        v("score", score);
        v("bottomBar", bottomBar);
        v("downButton", downButton);
        v("upButton", upButton);
        v("downArrow", downArrow);
        v("upArrow", upArrow);
        v("arrowAngle", arrowAngle);
        v("electricity", electricity);
        v("stopSpawnButton", stopSpawnButton);
        v("superSnapButton", superSnapButton);
        v("cleanFloorButton", cleanFloorButton);
        v("boosterCooldown", boosterCooldown);
        v("stockBadge", stockBadge);
        v("stockAmount", stockAmount);
        v("gameOverGrey", gameOverGrey);
        v("gameOverBanner", gameOverBanner);
        v("gameOverText", gameOverText);
        v("devButton", devButton);
        v("devPanel", devPanel);
        v("addScoreButton", addScoreButton);
        v("addScoreLabel", addScoreLabel);
        v("gameOverButton", gameOverButton);
        v("gameOverLabel", gameOverLabel);
    }
};
