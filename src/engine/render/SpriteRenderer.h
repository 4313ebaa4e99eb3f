#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"

namespace engine {

class DrawList;
class Sprite;

// Draws a sprite in the world at its object's position, rotation and scale, tinted by
// `color` (its alpha fades it). Higher `sortingOrder` draws later, on top; equal orders
// keep hierarchy order. Draws nothing without a sprite.
class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(const Sprite* sprite) : sprite_(sprite) {}

    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Mirrors the picture about its pivot.
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    // The world box the sprite covers as drawn now (empty, at the object's position,
    // without a sprite). The camera frames areas by it.
    Bounds bounds() const;

    void Draw(DrawList& list) const override;

private:
    const Sprite* sprite_ = nullptr;
    Color color_ = Color::White();
    int sortingOrder_ = 0;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
