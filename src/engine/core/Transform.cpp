/*
 * Works out world placement by walking up the parent chain on each call; nothing is cached, so a
 * parent's change shows at once. World setters convert into the parent's space and then go through
 * the local setters, which notify the owner only when the value differs.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Vec3 RotateZ(Vec3 p, float degrees) {
    if (degrees == 0.0f) {
        return p;
    }
    float c = std::cos(degrees * kDegToRad);
    float s = std::sin(degrees * kDegToRad);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// An axis scaled to zero has no inverse; returning 0 keeps infinities and NaN out of local
// positions.
float SafeDiv(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

}  // namespace

void Transform::SetLocalPosition(Vec3 p) {
    if (p != localPosition_) {
        localPosition_ = p;
        owner_.MarkPlacementChanged();
    }
}

void Transform::SetLocalEulerAngles(Vec3 e) {
    if (e != localEuler_) {
        localEuler_ = e;
        owner_.MarkPlacementChanged();
    }
}

void Transform::SetLocalScale(Vec3 s) {
    if (s != localScale_) {
        localScale_ = s;
        owner_.MarkPlacementChanged();
    }
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

// The order is scale, rotate, translate, then the parent's turn. With scale 2, rotation 90 and
// position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = RotateZ(Vec3::Scale(local, localScale_), localEuler_.z) + localPosition_;
    const Transform* up = parent();
    return up ? up->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost ancestor first. In the same example (5, 2)
// goes to (0, 2), then (2, 0), then (1, 0).
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* up = parent();
    Vec3 inParent = up ? up->InverseTransformPoint(world) : world;
    Vec3 p = RotateZ(inParent - localPosition_, -localEuler_.z);
    return {SafeDiv(p.x, localScale_.x), SafeDiv(p.y, localScale_.y), SafeDiv(p.z, localScale_.z)};
}

Vec3 Transform::position() const {
    const Transform* up = parent();
    return up ? up->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* up = parent();
    SetLocalPosition(up ? up->InverseTransformPoint(world) : world);
}

Vec3 Transform::eulerAngles() const {
    const Transform* up = parent();
    if (!up) {
        return localEuler_;
    }
    Vec3 p = up->eulerAngles();
    // The z sum is not wrapped, so 300 under a parent at 90 reads 390.
    return {localEuler_.x, localEuler_.y, p.z + localEuler_.z};
}

void Transform::SetEulerAngles(Vec3 world) {
    const Transform* up = parent();
    float parentZ = up ? up->eulerAngles().z : 0.0f;
    SetLocalEulerAngles({world.x, world.y, world.z - parentZ});
}

Vec3 Transform::lossyScale() const {
    const Transform* up = parent();
    return up ? Vec3::Scale(up->lossyScale(), localScale_) : localScale_;
}

}  // namespace engine
