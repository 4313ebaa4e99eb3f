#pragma once

#include "engine/math/Color.h"
#include "scenes/UiBuilder.h"

// layouts/RateUs.json: the rate-us panel ("Popups/Popup.RateUs"), in design units. Every
// member is required.
struct RateUsLayout {
    // Over the whole screen; it takes every press meant for what lies below.
    engine::Color shade;
    UiBuilder::PanelLayout card;
    // Each step (the question and the two follow-ups) shows its line and two answers, placed
    // alike on the card: the line, the first answer and the second.
    UiBuilder::LabelLayout line;
    UiBuilder::PanelLayout firstAnswer;
    UiBuilder::PanelLayout secondAnswer;
    UiBuilder::TextStyle caption;
    // What is missing when an answer cannot open its address, under the answers.
    UiBuilder::LabelLayout notice;

    template <class V>
    void VisitFields(V& v) {
        v("shade", shade);
        v("card", card);
        v("line", line);
        v("firstAnswer", firstAnswer);
        v("secondAnswer", secondAnswer);
        v("caption", caption);
        v("notice", notice);
    }
};
