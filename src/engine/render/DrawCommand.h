#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Sprite;

enum class DrawKind : uint8_t {
    Sprite,  // a picture, or the part of it between uvMin and uvMax
    Rect,    // a solid rectangle of `color`
    Text,    // a line or block of text in the list's text store
};

// One thing a frame draws, in the units of its layer: world units for the world layer,
// screen pixels for the UI layer; y points up in both, and the UI layer's (0, 0) is the
// lower-left corner of the screen.
//
// Geometry, the same for every kind: a box of `size` is placed with its `pivot` (fractions
// of the box, (0, 0) lower-left) on `position`, scaled by `scale` (a negative component
// mirrors the box) and turned `rotation` degrees counter-clockwise about the pivot.
// A text is laid out in its box by `alignment`; a text with an empty box is placed around
// `position` by the same pivot, using the text's own extent as the box.
struct DrawCommand {
    DrawKind kind = DrawKind::Rect;
    // Drawing order inside the layer: higher is drawn later, on top.
    int order = 0;
    // Submission index; breaks ties in `order` (hierarchy order). Set by the list.
    uint32_t sequence = 0;

    Vec2 position;
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    // Tint with alpha: multiplies a sprite, fills a rectangle, colours a text.
    Color color;

    const Sprite* sprite = nullptr;
    // The part of the sprite shown, as fractions of its picture, (0, 0) lower-left. A
    // partly filled image shows a part of its sprite in a box cut to the same part.
    Vec2 uvMin{0.0f, 0.0f};
    Vec2 uvMax{1.0f, 1.0f};

    // Height of a line, in layer units before `scale`.
    float fontSize = 0.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Where the text lies in the list's text store (DrawList::TextOf).
    uint32_t textOffset = 0;
    uint32_t textLength = 0;
};

}  // namespace engine
