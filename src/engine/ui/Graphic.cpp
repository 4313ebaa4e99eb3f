/*
 * Registers a graphic for presses while it is enabled and prepares the placement and colour for
 * drawing.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"

namespace engine {

void Graphic::OnEnable() {
    engine().input().eventSystem().Register(*this);
}

void Graphic::OnDisable() {
    engine().input().eventSystem().Unregister(*this);
}

std::optional<UiPlacement> Graphic::PlaceForDraw(Color& drawn) const {
    std::optional<UiPlacement> placement = UiPlacement::Of(gameObject());
    if (!placement) {
        return std::nullopt;
    }
    // Alphas multiply: colour 0.8, tint 0.5 and groups 0.5 draw at 0.2.
    drawn = {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
             color_.a * tint_.a * placement->alpha};
    if (drawn.a <= 0.0f || placement->scale.x == 0.0f || placement->scale.y == 0.0f) {
        return std::nullopt;
    }
    return placement;
}

}  // namespace engine
