/*
 * Maps the screen's safe area into the parent's local space every frame and writes the gaps to the
 * parent's edges as this element's offsets. OnEnable forces a write, while Update writes only when
 * the gaps differ from the stored ones.
 */
#include "frontend/UISafeArea.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPlacement.h"

void UISafeArea::Awake() {
    rectTransform = GetComponent<engine::RectTransform>();
}

void UISafeArea::OnEnable() {
    UpdateSafeArea(true);
}

void UISafeArea::Update() {
    UpdateSafeArea(false);
}

void UISafeArea::UpdateSafeArea(bool force) {
    engine::GameObject* parent = gameObject().parent();
    if (rectTransform == nullptr || !gameObject().ActiveInHierarchy() || parent == nullptr) {
        return;
    }
    std::optional<engine::UiPlacement> parentPlace = engine::UiPlacement::Of(*parent);
    if (!parentPlace) {
        return;
    }
    engine::Rect safeArea = engine().screen().safeArea();
    std::optional<engine::Vec2> minLocal = parentPlace->ScreenToLocal(safeArea.min());
    std::optional<engine::Vec2> maxLocal = parentPlace->ScreenToLocal(safeArea.max());
    if (!minLocal || !maxLocal) {
        return;
    }
    const engine::Rect& area = parentPlace->rect;
    // Offsets are signed distances from the parent's edges: with edges at -500 and 500 and a safe
    // area from -460 to 470, offMin.x is 40 and offMax.x is -30.
    engine::Vec2 offMin{minLocal->x - area.xMin(), minLocal->y - area.yMin()};
    engine::Vec2 offMax{maxLocal->x - area.xMax(), maxLocal->y - area.yMax()};
    if (!force && offMin == lastMin && offMax == lastMax) {
        return;
    }
    // Stored before ignored edges are replaced, so the next frame compares measured gaps with
    // measured gaps.
    lastMin = offMin;
    lastMax = offMax;
    engine::Vec2 currentMin = rectTransform->offsetMin();
    engine::Vec2 currentMax = rectTransform->offsetMax();
    if (ignoreLeft) {
        offMin.x = currentMin.x;
    }
    if (ignoreBottom) {
        offMin.y = currentMin.y;
    }
    if (ignoreRight) {
        offMax.x = currentMax.x;
    }
    if (ignoreTop) {
        offMax.y = currentMax.y;
    }
    rectTransform->SetOffsetMin(offMin);
    rectTransform->SetOffsetMax(offMax);
}
