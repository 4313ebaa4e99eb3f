#pragma once

#include "engine/math/Vec3.h"

namespace engine {

class GameObject;

// Position, rotation (Euler degrees) and scale of an object relative to its parent.
// World values compose through the parent chain. Rotation composes about the z axis,
// which is the only rotation a 2D scene uses; x and y rotations are kept and drawn but
// do not turn children.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    // Every change tells the object, whose interface placement (and its children's) then
    // has to be worked out again.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 world);
    // The world scale, ignoring rotation (as a 2D scene needs it).
    Vec3 lossyScale() const;

    // Parent-space point to world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

private:
    GameObject& owner_;
    Vec3 localPosition_ = Vec3::Zero();
    Vec3 localEuler_ = Vec3::Zero();
    Vec3 localScale_ = Vec3::One();
};

}  // namespace engine
