#pragma once

#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

class Canvas;
class GameObject;

// Where an object of a screen-space canvas sits on the screen right now, worked out
// through its parents up to the root canvas: its rectangle in its own units (design units
// at the canvas's scale), the map from those units to screen pixels, and what the canvas
// groups above it say (alpha, interaction, raycasts).
//
// An object with a RectTransform is placed by its anchors in its parent's rectangle; an
// object without one inside a canvas is a plain group: its transform's local position
// offsets it from its parent's pivot and it shares its parent's rectangle. On every level
// the transform's local scale and z rotation turn the object about its pivot.
class UiPlacement {
public:
    // The placement of `object`, or none when it is not inside an enabled canvas. Kept
    // with the object until its or a parent's transform, layout or canvas parts change or
    // the screen changes size, so asking every frame costs little.
    static std::optional<UiPlacement> Of(const GameObject& object);

    // The rectangle around the pivot, which is local (0, 0).
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    // Screen pixel of local (0, 0), and the screen vectors of one local unit along x and y.
    Vec2 origin;
    Vec2 axisX{1.0f, 0.0f};
    Vec2 axisY{0.0f, 1.0f};
    // Summed z rotation and multiplied scale, the canvas's scale included.
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    // Product of the enabled canvas groups from the canvas down to the object.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    int sortingOrder = 0;
    const Canvas* canvas = nullptr;

    Vec2 LocalToScreen(Vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
    // None when the object is squashed flat (a zero scale).
    std::optional<Vec2> ScreenToLocal(Vec2 screen) const;
    // Whether a screen point falls on the rectangle, edges included.
    bool Contains(Vec2 screen) const;
    // The screen box around the rectangle's corners.
    Rect ScreenBounds() const;

private:
    // The kept placement of `object`, worked out again (parents first) when it is not known.
    static const std::optional<UiPlacement>& Known(const GameObject& object);
};

}  // namespace engine
