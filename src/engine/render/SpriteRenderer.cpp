/*
 * Turns a sprite and its object's transform into a world box and into a draw command. Both methods
 * read the sprite, flips and transform at call time and keep no result, so any change shows in the
 * next call. bounds() transforms the corners itself, while Draw() hands position, scale and
 * rotation on separately in the command.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
    const Transform& t = transform();
    if (sprite_ == nullptr) {
        return {t.position(), Vec3::Zero()};
    }
    Vec2 size = sprite_->Size();
    Vec2 pivot = sprite_->Pivot();
    float sx = flipX_ ? -1.0f : 1.0f;
    float sy = flipY_ ? -1.0f : 1.0f;
    // Corner offsets are measured from the pivot, so a flip mirrors about it: size (1, 2) with
    // pivot (0.5, 0) spans y 0 to 2, or 0 to -2 with flipY_.
    float x0 = -pivot.x * size.x * sx;
    float x1 = (1.0f - pivot.x) * size.x * sx;
    float y0 = -pivot.y * size.y * sy;
    float y1 = (1.0f - pivot.y) * size.y * sy;
    Vec3 corners[4] = {t.TransformPoint({x0, y0, 0.0f}), t.TransformPoint({x1, y0, 0.0f}),
                       t.TransformPoint({x1, y1, 0.0f}), t.TransformPoint({x0, y1, 0.0f})};
    // Rotation and flips can put any corner outermost, so all four are compared.
    Vec3 lo = corners[0];
    Vec3 hi = corners[0];
    for (const Vec3& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), lo.z};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), hi.z};
    }
    return {(lo + hi) * 0.5f, {hi.x - lo.x, hi.y - lo.y, 0.0f}};
}

void SpriteRenderer::Draw(DrawList& list) const {
    if (sprite_ == nullptr || color_.a <= 0.0f) {
        return;
    }
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    // A zero scale on either axis leaves no area to draw.
    if (scale.x == 0.0f || scale.y == 0.0f) {
        return;
    }
    Vec3 position = t.position();
    DrawCommand command;
    command.kind = DrawKind::Sprite;
    command.order = sortingOrder_;
    command.sprite = sprite_;
    command.position = {position.x, position.y};
    command.size = sprite_->Size();
    command.pivot = sprite_->Pivot();
    command.scale = {flipX_ ? -scale.x : scale.x, flipY_ ? -scale.y : scale.y};
    command.rotation = t.eulerAngles().z;
    command.color = color_;
    list.Add(DrawLayer::World, command);
}

}  // namespace engine
