#pragma once

#include "engine/math/Color.h"
#include "scenes/UiBuilder.h"

// layouts/TutorialDialog.json: the two tutorial dialogs ("Popups/Popup.TutorialPart1" and
// "Popups/Popup.TutorialPart2"), in design units. Every member is required.
struct TutorialDialogLayout {
    // Over the whole match; it takes every press meant for the match below.
    engine::Color shade;
    UiBuilder::PictureLayout card;
    // The line the dialog speaks, on the card.
    UiBuilder::LabelLayout line;
    // On the card, with its caption filling it.
    UiBuilder::PictureLayout nextButton;
    UiBuilder::TextStyle caption;
    // The first dialog's illustrations of the power-ups and of the special guests, on the
    // card, shown one at a time.
    UiBuilder::PictureLayout boosters;
    UiBuilder::PictureLayout characters;

    template <class V>
    void VisitFields(V& v) {
        v("shade", shade);
        v("card", card);
        v("line", line);
        v("nextButton", nextButton);
        v("caption", caption);
        v("boosters", boosters);
        v("characters", characters);
    }
};
