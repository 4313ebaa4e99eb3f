/*
 * Swaps the placements of two buttons while mirrored controls are on. Start records both built
 * placements once, and Follow writes from those records, so repeating it changes nothing. The
 * subscription lasts while the component is enabled; OnEnable also applies the current setting,
 * which catches a change made while disabled.
 */
#include "match/HoldButtonsSide.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

void HoldButtonsSide::Start() {
    if (downButton == nullptr || upButton == nullptr) {
        return;
    }
    downBuilt_ = Of(*downButton);
    upBuilt_ = Of(*upButton);
    known_ = true;
    Follow();
}

void HoldButtonsSide::OnEnable() {
    changed_ = engine().presentation().OnChanged().Subscribe([this] { Follow(); });
    Follow();
}

void HoldButtonsSide::OnDisable() {
    changed_.Reset();
}

HoldButtonsSide::Placement HoldButtonsSide::Of(const engine::RectTransform& element) {
    return {element.anchorMin(), element.anchorMax(), element.pivot(), element.anchoredPosition(),
            element.sizeDelta()};
}

void HoldButtonsSide::Put(engine::RectTransform& element, const Placement& placement) {
    element.SetAnchors(placement.anchorMin, placement.anchorMax);
    element.SetPivot(placement.pivot);
    element.SetSizeDelta(placement.size);
    element.SetAnchoredPosition(placement.position);
}

void HoldButtonsSide::Follow() {
    // Until Start has recorded both placements, the button pointers may still be null.
    if (!known_) {
        return;
    }
    bool swapped = engine().presentation().mirroredControls();
    Put(*downButton, swapped ? upBuilt_ : downBuilt_);
    Put(*upButton, swapped ? downBuilt_ : upBuilt_);
}
