/*
 * Ties a box to the engine's physics: enabling registers it, disabling takes it out, and its
 * bounds and body are worked out afresh on each call, so a moved object needs no update here.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Rect BoxCollider2D::WorldBounds() const {
    const Transform& t = transform();
    Vec2 half = size_ * 0.5f;
    Vec3 corners[4] = {
        t.TransformPoint({offset_.x - half.x, offset_.y - half.y, 0.0f}),
        t.TransformPoint({offset_.x + half.x, offset_.y - half.y, 0.0f}),
        t.TransformPoint({offset_.x + half.x, offset_.y + half.y, 0.0f}),
        t.TransformPoint({offset_.x - half.x, offset_.y + half.y, 0.0f}),
    };
    // Starting from a real corner, not from zero, keeps the world origin out of the bounds. A turn
    // can make any corner the outermost: a 1 by 1 box turned 45 degrees gets bounds about 1.41
    // wide.
    Vec2 lo{corners[0].x, corners[0].y};
    Vec2 hi = lo;
    for (const Vec3& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect::MinMax(lo, hi);
}

Rigidbody2D* BoxCollider2D::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody2D>();
}

void BoxCollider2D::OnEnable() {
    engine().physics().Register(*this);
}

void BoxCollider2D::OnDisable() {
    engine().physics().Unregister(*this);
}

}  // namespace engine
