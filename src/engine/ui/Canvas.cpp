/*
 * Converts between screen pixels and a canvas's design units. The scale is worked out from the
 * current screen on each call and feeds size(), SafeArea() and RootPlacement(), while the setters
 * store a value and mark placements as changed.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    MarkPlacementChanged();
}

void Canvas::SetOverrideSorting(bool overrides) {
    overrideSorting_ = overrides;
    MarkPlacementChanged();
}

void Canvas::SetReferenceResolution(Vec2 designSize) {
    // A size with a zero or negative side is ignored, because scaleFactor() divides by both sides.
    if (designSize.x > 0.0f && designSize.y > 0.0f) {
        referenceResolution_ = designSize;
        MarkPlacementChanged();
    }
}

float Canvas::scaleFactor() const {
    const Screen& screen = engine().screen();
    // A 1080 x 1920 design on a 1080 x 2400 screen gives ratios 1 and 1.25. The smaller one, 1, is
    // used, and size() is then 1080 x 2400.
    return std::min(static_cast<float>(screen.width()) / referenceResolution_.x,
                    static_cast<float>(screen.height()) / referenceResolution_.y);
}

Vec2 Canvas::size() const {
    const Screen& screen = engine().screen();
    float k = scaleFactor();
    return {static_cast<float>(screen.width()) / k, static_cast<float>(screen.height()) / k};
}

Rect Canvas::SafeArea() const {
    const Screen& screen = engine().screen();
    float k = scaleFactor();
    Rect safe = screen.safeArea();
    Vec2 half{static_cast<float>(screen.width()) * 0.5f,
              static_cast<float>(screen.height()) * 0.5f};
    // Measured from the screen's centre: on that screen a safe top edge at y 2300 becomes 1100.
    Vec2 lo = (safe.min() - half) * (1.0f / k);
    Vec2 hi = (safe.max() - half) * (1.0f / k);
    return Rect::MinMax(lo, hi);
}

UiPlacement Canvas::RootPlacement() const {
    const Screen& screen = engine().screen();
    float k = scaleFactor();
    Vec2 extent = size();
    UiPlacement p;
    p.rect = Rect(-extent.x * 0.5f, -extent.y * 0.5f, extent.x, extent.y);
    p.pivot = {0.5f, 0.5f};
    p.origin = {static_cast<float>(screen.width()) * 0.5f,
                static_cast<float>(screen.height()) * 0.5f};
    p.axisX = {k, 0.0f};
    p.axisY = {0.0f, k};
    p.scale = {k, k};
    p.sortingOrder = sortingOrder_;
    p.canvas = this;
    return p;
}

}  // namespace engine
