#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

// The root of a screen-space interface. Its elements are laid out in design units
// (1080 x 1920 by default) and the canvas scales them to the screen by the largest factor
// at which the whole design still fits; the canvas itself covers the whole screen, so on
// a screen of another shape it is longer than the design in one direction and elements
// anchored to its edges follow the screen's edges. Its own transform is not used.
//
// A canvas inside another canvas is laid out like any element; with `overrideSorting`
// its `sortingOrder` applies to its subtree instead of the enclosing canvas's.
// Canvases with a higher sorting order draw over lower ones and take presses first.
class Canvas final : public Component {
public:
    static constexpr Vec2 defaultReferenceResolution{1080.0f, 1920.0f};

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool overrides);
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 designSize);

    // Screen pixels per design unit.
    float scaleFactor() const;
    // The canvas's extent in design units: the screen divided by the scale factor.
    Vec2 size() const;
    // The screen's safe area in the canvas's own units, around the canvas's centre.
    Rect SafeArea() const;

    // The placement of a root canvas: the whole screen.
    UiPlacement RootPlacement() const;

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Vec2 referenceResolution_ = defaultReferenceResolution;
};

}  // namespace engine
