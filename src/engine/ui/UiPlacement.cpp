/*
 * Works out where a canvas object sits on the screen and keeps the answer on the object itself.
 * Known returns the kept placement while it is marked known and the screen size version matches;
 * otherwise it asks the parent first, and Child then maps the object into the parent's rectangle
 * and axes. An object whose parent has no placement can get one only from its own enabled canvas.
 * The object's canvas group is applied last, on top of the inherited values. The point and box
 * queries need just the finished origin, axes and rectangle.
 */
#include "engine/ui/UiPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// The layout parts of one object, found in one pass. The classes are final, so comparing
// class ids finds them; this runs for every element on every frame, and a dynamic_cast
// per part and component costs more than the rest of the layout.
struct Parts {
    const RectTransform* rect = nullptr;
    const Canvas* canvas = nullptr;
    const CanvasGroup* group = nullptr;
};

// The first component of a kind wins. A disabled canvas or group is passed over, while a
// RectTransform counts whether enabled or not.
Parts PartsOf(const GameObject& object) {
    Parts parts;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.GetComponentAt(i);
        uint32_t type = c.typeId();
        if (type == ComponentType::Id<RectTransform>() && parts.rect == nullptr) {
            parts.rect = static_cast<const RectTransform*>(&c);
        } else if (type == ComponentType::Id<Canvas>() && parts.canvas == nullptr && c.enabled()) {
            parts.canvas = static_cast<const Canvas*>(&c);
        } else if (type == ComponentType::Id<CanvasGroup>() && parts.group == nullptr &&
                   c.enabled()) {
            parts.group = static_cast<const CanvasGroup*>(&c);
        }
    }
    return parts;
}

// Places `object` inside its parent's placement `up`.
UiPlacement Child(const GameObject& object, const Parts& parts, const UiPlacement& up) {
    // Starting from a copy of the parent's placement is what hands down alpha, the interaction
    // flags, sorting order and canvas, and also the rectangle and pivot when there is no
    // RectTransform.
    UiPlacement p = up;
    const Transform& t = object.transform();
    Vec2 pivotPosition;
    if (const RectTransform* rt = parts.rect) {
        Vec2 parentSize = up.rect.size();
        // Example along x: a parent rectangle from -100 to 100, anchors 0 and 1, size delta -20,
        // pivot 0.5 and anchored position 0 give a low anchor of -100, a span of 200, a size of
        // 180, a pivot position of 0 and a rectangle from -90 to 90.
        Vec2 anchorLow = up.rect.min() +
                         Vec2{parentSize.x * rt->anchorMin().x, parentSize.y * rt->anchorMin().y};
        Vec2 anchorSpan{parentSize.x * (rt->anchorMax().x - rt->anchorMin().x),
                        parentSize.y * (rt->anchorMax().y - rt->anchorMin().y)};
        Vec2 size = anchorSpan + rt->sizeDelta();
        Vec2 pivot = rt->pivot();
        pivotPosition = anchorLow + Vec2{anchorSpan.x * pivot.x, anchorSpan.y * pivot.y} +
                        rt->anchoredPosition();
        p.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
        p.pivot = pivot;
    } else {
        Vec3 local = t.localPosition();
        pivotPosition = {local.x, local.y};
    }
    float degrees = t.localEulerAngles().z;
    Vec3 s = t.localScale();
    float c = degrees == 0.0f ? 1.0f : std::cos(degrees * kDegToRad);
    float n = degrees == 0.0f ? 0.0f : std::sin(degrees * kDegToRad);
    // One local unit along x and y in the parent's units, scaled first and then turned. At 90
    // degrees with scale (2, 1), ex is (0, 2) and ey is (-1, 0).
    Vec2 ex{c * s.x, n * s.x};
    Vec2 ey{-n * s.y, c * s.y};
    // The pivot position and both unit vectors are in the parent's units, so they go through `up`;
    // `p` is being overwritten here.
    p.origin = up.LocalToScreen(pivotPosition);
    p.axisX = up.axisX * ex.x + up.axisY * ex.y;
    p.axisY = up.axisX * ey.x + up.axisY * ey.y;
    p.rotation = up.rotation + degrees;
    p.scale = {up.scale.x * s.x, up.scale.y * s.y};
    // A nested canvas without its own sorting changes nothing: the object keeps the canvas and
    // order it inherited.
    if (parts.canvas != nullptr && parts.canvas->overrideSorting()) {
        p.sortingOrder = parts.canvas->sortingOrder();
        p.canvas = parts.canvas;
    }
    return p;
}

}  // namespace

std::optional<UiPlacement> UiPlacement::Of(const GameObject& object) {
    return Known(object);
}

// The reference points into the object's own storage, so a later recalculation changes what it
// refers to. Having no placement is kept as an answer too, which is why placementKnown_ is
// separate from the optional.
const std::optional<UiPlacement>& UiPlacement::Known(const GameObject& object) {
    uint64_t screen = object.engine().screen().sizeVersion();
    if (object.placementKnown_ && object.placementScreen_ == screen) {
        return object.placement_;
    }
    std::optional<UiPlacement>& placement = object.placement_;
    placement.reset();
    const std::optional<UiPlacement>* up =
        object.parent() != nullptr ? &Known(*object.parent()) : nullptr;
    Parts parts = PartsOf(object);
    if (up != nullptr && *up) {
        placement = Child(object, parts, **up);
    } else if (parts.canvas != nullptr) {
        placement = parts.canvas->RootPlacement();
    }
    if (placement) {
        // Alpha multiplies down the tree, so 0.5 inside 0.5 gives 0.25, and a flag switched off by
        // a parent cannot be switched on again below it.
        if (const CanvasGroup* group = parts.group) {
            placement->alpha *= group->alpha();
            placement->interactable = placement->interactable && group->interactable();
            placement->blocksRaycasts = placement->blocksRaycasts && group->blocksRaycasts();
        }
    }
    object.placementKnown_ = true;
    object.placementScreen_ = screen;
    return placement;
}

std::optional<Vec2> UiPlacement::ScreenToLocal(Vec2 screen) const {
    // Inverts LocalToScreen by Cramer's rule. With origin (100, 50) and axes (2, 0) and (0, 2),
    // the point (110, 54) gives d = (10, 4), det = 4 and the local point (5, 2). A zero det means
    // the axes are parallel or one has no length, so no single answer exists.
    float det = axisX.x * axisY.y - axisY.x * axisX.y;
    if (det == 0.0f || !std::isfinite(det)) {
        return std::nullopt;
    }
    Vec2 d = screen - origin;
    return Vec2{(d.x * axisY.y - axisY.x * d.y) / det, (axisX.x * d.y - d.x * axisX.y) / det};
}

bool UiPlacement::Contains(Vec2 screen) const {
    std::optional<Vec2> local = ScreenToLocal(screen);
    return local && rect.Contains(*local);
}

// A turned rectangle gets a box larger than itself: a square of side 10 turned by 45 degrees has a
// box about 14.1 wide.
Rect UiPlacement::ScreenBounds() const {
    Vec2 corners[4] = {LocalToScreen(rect.min()), LocalToScreen({rect.xMax(), rect.yMin()}),
                       LocalToScreen(rect.max()), LocalToScreen({rect.xMin(), rect.yMax()})};
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect::MinMax(lo, hi);
}

}  // namespace engine
