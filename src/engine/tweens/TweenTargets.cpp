/*
 * Turns a change to a transform or component into a getter, a setter and an end value, and hands
 * the resulting tween to the runner of the object's engine. The closures hold raw pointers to what
 * they change, so the tween's target must be the object that owns it: ValueTween checks that
 * target before it reads or writes. Start values are not read here but when the tween begins, so
 * tweens queued with delays continue from wherever the earlier ones left off.
 */
#include "engine/tweens/TweenTargets.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/tweens/ShakeTween.h"
#include "engine/tweens/ValueTween.h"

namespace engine {

namespace {

// Builds the ValueTween itself rather than going through Tweens::To, because the shortest-angle
// switch is on the tween and a TweenHandle does not offer it. The switch must be set before the
// start is read, as the end angle is worked out from it then.
TweenHandle PlayVec3(Transform& transform, std::function<Vec3()> getter,
                     std::function<void(Vec3)> setter, Vec3 end, float duration,
                     bool shortestAngles = false) {
    auto tween =
        std::make_unique<ValueTween<Vec3>>(std::move(getter), std::move(setter), end, duration);
    tween->SetShortestAngles(shortestAngles);
    tween->SetTarget(transform.gameObject());
    return TweensOf(transform.gameObject()).Add(std::move(tween));
}

}  // namespace

Tweens& TweensOf(GameObject& object) {
    return object.engine().tweens();
}

// The templates in the header come through here, as Tweens is only declared there. Setting the
// target after the tween is added is early enough: adding only stores it, and nothing is read or
// written until it is advanced or prepared.
TweenHandle TweenFloatOf(GameObject& target, std::function<float()> getter,
                         std::function<void(float)> setter, float end, float duration) {
    TweenHandle handle = TweensOf(target).To(std::move(getter), std::move(setter), end, duration);
    handle.SetTarget(target);
    return handle;
}

// Writes all four channels at each step. A fade of the same object made later still shows, since
// it runs after this one and replaces the alpha; one made earlier is overwritten.
TweenHandle TweenColorOf(GameObject& target, std::function<Color()> getter,
                         std::function<void(Color)> setter, Color end, float duration) {
    TweenHandle handle = TweensOf(target).To(std::move(getter), std::move(setter), end, duration);
    handle.SetTarget(target);
    return handle;
}

TweenHandle MoveTo(Transform& transform, Vec3 worldPosition, float duration) {
    Transform* t = &transform;
    return PlayVec3(
        transform, [t] { return t->position(); }, [t](Vec3 p) { t->SetPosition(p); }, worldPosition,
        duration);
}

TweenHandle LocalMoveTo(Transform& transform, Vec3 localPosition, float duration) {
    Transform* t = &transform;
    return PlayVec3(
        transform, [t] { return t->localPosition(); }, [t](Vec3 p) { t->SetLocalPosition(p); },
        localPosition, duration);
}

TweenHandle MoveXTo(Transform& transform, float worldX, float duration) {
    Transform* t = &transform;
    return TweenFloatOf(
        transform.gameObject(), [t] { return t->position().x; },
        [t](float x) {
            // Read again at each write, so that a MoveYTo running alongside keeps its effect: with
            // y now at 5, an x of 3 writes (3, 5, z). A position captured at the start would pull
            // y back.
            Vec3 p = t->position();
            t->SetPosition({x, p.y, p.z});
        },
        worldX, duration);
}

TweenHandle MoveYTo(Transform& transform, float worldY, float duration) {
    Transform* t = &transform;
    return TweenFloatOf(
        transform.gameObject(), [t] { return t->position().y; },
        [t](float y) {
            Vec3 p = t->position();
            t->SetPosition({p.x, y, p.z});
        },
        worldY, duration);
}

TweenHandle ScaleTo(Transform& transform, Vec3 localScale, float duration) {
    Transform* t = &transform;
    return PlayVec3(
        transform, [t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); },
        localScale, duration);
}

// Each axis travels from its own start, so a scale of (1, 2, 1) sent to 1 changes only y.
TweenHandle ScaleTo(Transform& transform, float uniformScale, float duration) {
    return ScaleTo(transform, Vec3{uniformScale, uniformScale, uniformScale}, duration);
}

// From 350 to 10 degrees, Shortest turns forward by 20 while Beyond360 turns back by 340. Speed
// based, the distance is the length of the vector of angle changes, not the angle between the two
// orientations.
TweenHandle RotateTo(Transform& transform, Vec3 eulerAngles, float duration, RotateMode mode) {
    Transform* t = &transform;
    return PlayVec3(
        transform, [t] { return t->eulerAngles(); }, [t](Vec3 e) { t->SetEulerAngles(e); },
        eulerAngles, duration, mode == RotateMode::Shortest);
}

TweenHandle LocalRotateTo(Transform& transform, Vec3 localEulerAngles, float duration,
                          RotateMode mode) {
    Transform* t = &transform;
    return PlayVec3(
        transform, [t] { return t->localEulerAngles(); },
        [t](Vec3 e) { t->SetLocalEulerAngles(e); }, localEulerAngles, duration,
        mode == RotateMode::Shortest);
}

TweenHandle ShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato,
                          float randomness) {
    Engine& engine = transform.gameObject().engine();
    return engine.tweens().Add(std::make_unique<ShakeTween>(transform, duration, strength, vibrato,
                                                            randomness, engine.random()));
}

// Shakes z as strongly as x and y; pass a Vec3 with a zero z to stay in the plane.
TweenHandle ShakePosition(Transform& transform, float duration, float strength, int vibrato,
                          float randomness) {
    return ShakePosition(transform, duration, Vec3{strength, strength, strength}, vibrato,
                         randomness);
}

}  // namespace engine
