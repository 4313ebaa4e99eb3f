#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/DrawList.h"

namespace engine {

namespace {

// Cuts one axis of a box to `fill`: the kept span along that axis, as fractions of the
// box, and the pivot moved so that the box's pivot point stays where it was.
void CutAxis(float fill, bool fromEnd, float& size, float& pivot, float& uvMin, float& uvMax) {
    float kept = size * fill;
    float low = fromEnd ? size - kept : 0.0f;
    pivot = (pivot * size - low) / kept;
    uvMin = fromEnd ? 1.0f - fill : 0.0f;
    uvMax = fromEnd ? 1.0f : fill;
    size = kept;
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Draw(DrawList& list) const {
    Color drawn;
    std::optional<UiPlacement> place = PlaceForDraw(drawn);
    if (!place) {
        return;
    }
    DrawCommand command;
    command.kind = sprite_ != nullptr ? DrawKind::Sprite : DrawKind::Rect;
    command.order = place->sortingOrder;
    command.sprite = sprite_;
    command.position = place->origin;
    command.size = place->rect.size();
    command.pivot = place->pivot;
    command.scale = place->scale;
    command.rotation = place->rotation;
    command.color = drawn;
    if (type_ == Type::Filled && fillAmount_ < 1.0f) {
        if (fillAmount_ <= 0.0f) {
            return;
        }
        bool fromEnd = fillOrigin_ == FillOrigin::End;
        if (fillMethod_ == FillMethod::Horizontal) {
            CutAxis(fillAmount_, fromEnd, command.size.x, command.pivot.x, command.uvMin.x,
                    command.uvMax.x);
        } else {
            CutAxis(fillAmount_, fromEnd, command.size.y, command.pivot.y, command.uvMin.y,
                    command.uvMax.y);
        }
    }
    if (command.size.x <= 0.0f || command.size.y <= 0.0f) {
        return;
    }
    list.Add(DrawLayer::Ui, command);
}

}  // namespace engine
