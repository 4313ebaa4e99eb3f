#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

class DrawList;
class Sprite;

// An interface picture stretched over its element's rectangle, or a solid rectangle of
// its colour when it has no sprite. A filled image shows only `fillAmount` (0..1) of
// itself, cut horizontally or vertically, keeping the end named by `fillOrigin`: a
// cooldown overlay or a progress bar. A simple image ignores the fill amount.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };
    // Which end stays when the fill shrinks: left/bottom (Start) or right/top (End).
    enum class FillOrigin { Start, End };

    Image() = default;
    explicit Image(const Sprite* sprite) : sprite_(sprite) {}

    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    void Draw(DrawList& list) const override;

private:
    const Sprite* sprite_ = nullptr;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Vertical;
    FillOrigin fillOrigin_ = FillOrigin::Start;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
