#pragma once

#include "engine/math/Color.h"
#include "scenes/UiBuilder.h"

// The dots under a paged list (rooms/PageDots): where the row stands, one dot's picture and
// size, the distance between dots, and the current page's dot's colour and scale and the
// others'. Design units.
struct PageDotsLayout {
    UiBuilder::Place place;
    UiBuilder::PictureLayout dot;
    float spacing = 0.0f;
    engine::Color currentColor;
    float currentScale = 0.0f;
    engine::Color otherColor;
    float otherScale = 0.0f;

    template <class V>
    void VisitFields(V& v) {
        v("place", place);
        v("dot", dot);
        v("spacing", spacing);
        v("currentColor", currentColor);
        v("currentScale", currentScale);
        v("otherColor", otherColor);
        v("otherScale", otherScale);
    }
};
