#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

// The rectangle of an interface element, laid out in its parent's rectangle (the canvas
// for a top element). `anchorMin`/`anchorMax` are fractions of the parent's rectangle;
// the element's size is the span between the anchors plus `sizeDelta`, and its `pivot`
// (fractions of its own rectangle) sits `anchoredPosition` away from the anchor point
// that the pivot picks between the anchors. With both anchors at one point the element
// keeps its size; with anchors at the parent's corners it stretches with the parent.
//
// `anchoredPosition` is the x and y of the object's transform local position, so moving
// the transform (a tween, an animation track) moves the element in its anchors. The
// transform's local scale and z rotation turn the element about its pivot.
class RectTransform final : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 anchor);
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 sizeDelta);
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // The lower-left and upper-right edges' distances from their anchors (the values a
    // layout tool shows as left/bottom and right/top).
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);

    // The rectangle in the element's own units around its pivot. Outside a canvas it is
    // the size delta alone.
    Rect rect() const;
    // The screen box the element covers, or none outside a canvas.
    std::optional<Rect> ScreenRect() const;
    // A screen point in the element's own units (around its pivot), or none outside a
    // canvas or when the element is squashed flat.
    std::optional<Vec2> ScreenToLocalPoint(Vec2 screen) const;
    std::optional<Vec2> LocalToScreenPoint(Vec2 local) const;

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
