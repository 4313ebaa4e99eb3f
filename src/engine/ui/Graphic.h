#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

// What interface images and texts share: a colour (its alpha fades the element), whether
// the element catches presses (`raycastTarget`: a caught press goes to the nearest button
// on the element or above it, and nothing below the element gets it), and the tint a
// button lays over its graphic to show it pressed or disabled. Drawn only inside a canvas.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    // Multiplies the colour when drawn; the game keeps to `color`, buttons set this.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The element's placement, and in `drawn` its colour after tint and canvas groups;
    // none when it is outside a canvas or fully transparent.
    std::optional<UiPlacement> PlaceForDraw(Color& drawn) const;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine
