#pragma once

#include "scenes/UiBuilder.h"

// layouts/RateUs.json: the rate-us panel ("Popups/Popup.RateUs"), in design units. Every
// member is required.
struct RateUsLayout {
    // The dimmed backdrop, and the pop-in and "Out" of the card.
    UiBuilder::PopupLayout popup;
    UiBuilder::CardLayout card;
    // Each step (the question and the two follow-ups) shows its line and two answers, placed
    // alike on the card: the line, the first answer (yes, rate now, write to us) and the
    // second (not really, no thanks).
    UiBuilder::LabelLayout line;
    UiBuilder::PillLayout firstAnswer;
    UiBuilder::PillLayout secondAnswer;
    // What is missing when an answer cannot open its address, under the answers.
    UiBuilder::LabelLayout notice;

    template <class V>
    void VisitFields(V& v) {
        v("popup", popup);
        v("card", card);
        v("line", line);
        v("firstAnswer", firstAnswer);
        v("secondAnswer", secondAnswer);
        v("notice", notice);
    }
};
