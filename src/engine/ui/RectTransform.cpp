/*
 * Stores an element's anchors, pivot and size delta and derives its edge offsets from them. The
 * position is not kept here but read from and written to the transform's local x and y. The
 * geometry queries ask UiPlacement::Of() for the finished layout, which is empty outside a canvas.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

void RectTransform::SetAnchorMin(Vec2 anchor) {
    anchorMin_ = anchor;
    MarkPlacementChanged();
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    anchorMax_ = anchor;
    MarkPlacementChanged();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    MarkPlacementChanged();
}

void RectTransform::SetPivot(Vec2 pivot) {
    pivot_ = pivot;
    MarkPlacementChanged();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    // Setting the same size again leaves placements unmarked.
    if (sizeDelta != sizeDelta_) {
        sizeDelta_ = sizeDelta;
        MarkPlacementChanged();
    }
}

Vec2 RectTransform::anchoredPosition() const {
    Vec3 local = transform().localPosition();
    return {local.x, local.y};
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Vec3 local = transform().localPosition();
    // The local z is carried over unchanged.
    transform().SetLocalPosition({position.x, position.y, local.z});
}

Vec2 RectTransform::offsetMin() const {
    Vec2 p = anchoredPosition();
    // Size 100, pivot 0.5 and position 20 give -30 here and 70 from offsetMax().
    return {p.x - sizeDelta_.x * pivot_.x, p.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 p = anchoredPosition();
    return {p.x + sizeDelta_.x * (1.0f - pivot_.x), p.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vec2 offset) {
    // The shift must be read before the size changes. Moving the lower edge from -30 to -10 shifts
    // by 20: the size becomes 80 and the position 30, so the upper edge stays at 70.
    Vec2 shift = offset - offsetMin();
    SetSizeDelta(sizeDelta_ - shift);
    Vec2 p = anchoredPosition();
    SetAnchoredPosition({p.x + shift.x * (1.0f - pivot_.x), p.y + shift.y * (1.0f - pivot_.y)});
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    Vec2 shift = offset - offsetMax();
    SetSizeDelta(sizeDelta_ + shift);
    Vec2 p = anchoredPosition();
    // The position moves by the pivot's share of the shift, which holds the lower edge still.
    SetAnchoredPosition({p.x + shift.x * pivot_.x, p.y + shift.y * pivot_.y});
}

Rect RectTransform::rect() const {
    if (std::optional<UiPlacement> p = UiPlacement::Of(gameObject())) {
        return p->rect;
    }
    // The anchors play no part here: size 100 with pivot 0.5 spans -50 to 50.
    return Rect(-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y);
}

std::optional<Rect> RectTransform::ScreenRect() const {
    std::optional<UiPlacement> p = UiPlacement::Of(gameObject());
    if (!p) {
        return std::nullopt;
    }
    return p->ScreenBounds();
}

std::optional<Vec2> RectTransform::ScreenToLocalPoint(Vec2 screen) const {
    std::optional<UiPlacement> p = UiPlacement::Of(gameObject());
    if (!p) {
        return std::nullopt;
    }
    return p->ScreenToLocal(screen);
}

std::optional<Vec2> RectTransform::LocalToScreenPoint(Vec2 local) const {
    std::optional<UiPlacement> p = UiPlacement::Of(gameObject());
    if (!p) {
        return std::nullopt;
    }
    return p->LocalToScreen(local);
}

}  // namespace engine
