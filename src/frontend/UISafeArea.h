#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

namespace engine {
class RectTransform;
}

// Keeps a screen element inside the display's safe area (the part free of notches, cut
// corners and system bars) by setting its edge offsets in its parent: the element should be
// stretched over its parent (anchors at the parent's corners), and whatever sits inside it
// then stays clear of the cut-outs. An ignored edge keeps the offset it has.
//
// The element is fitted, forced, each time it is enabled (the first time included), and
// again whenever the safe area's place in the parent changes (a rotation, a new window
// size); a change of the element's own size alone does not refit it.
class UISafeArea : public engine::Component {
public:
    bool ignoreTop = false;
    bool ignoreBottom = false;
    bool ignoreLeft = false;
    bool ignoreRight = false;

    // Found when the element wakes.
    engine::RectTransform* rectTransform = nullptr;
    // The offsets applied last.
    engine::Vec2 lastMin{0.0f, 0.0f};
    engine::Vec2 lastMax{0.0f, 0.0f};

    // Fits the element when forced or when the safe area moved in the parent; does nothing
    // while the element is inactive, outside a canvas or without a parent.
    void UpdateSafeArea(bool force);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
