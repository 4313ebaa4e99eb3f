#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

class Rigidbody2D;

// A box for trigger contacts: `size` and `offset` in the object's own units, so it
// moves, scales and turns with the object (a turned box counts by the upright box around
// it). It takes part while enabled on an active object. A trigger box raises
// OnTriggerEnter2D when it starts to overlap another box, on both objects, as long as at
// least one of the two belongs to a simulated Rigidbody2D (see Physics2D).
class BoxCollider2D : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }

    // The upright world box around the collider as it stands now.
    Rect WorldBounds() const;
    // The body on this object or the nearest parent, or null.
    Rigidbody2D* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool isTrigger_ = false;
    Vec2 size_{1.0f, 1.0f};
    Vec2 offset_;
};

}  // namespace engine
