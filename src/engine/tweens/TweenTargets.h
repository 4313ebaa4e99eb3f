#pragma once

#include <concepts>
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/tweens/TweenHandle.h"

namespace engine {

class GameObject;
class Transform;
class Tweens;

// Tweens of the common targets. Each plays on the runner of the target's engine, with the
// target's object as the tween's target (deactivating or destroying it kills the tween),
// and returns the handle to chain settings on:
//
//   MoveYTo(picture.transform(), y + 0.35f, 1.0f);
//   FadeTo(picture, 0.0f, 0.5f).SetDelay(0.5f);
//   ScaleTo(container.transform(), 1.0f, 0.8f).SetEase(Ease::OutElastic);
//   OrthographicSizeTo(camera, size, animLength).SetEase(Ease::OutQuart);

// How a rotation travels to its angles.
enum class RotateMode {
    // Each angle goes the short way round, at most half a turn.
    Shortest,
    // Angles travel exactly from the start values to the given ones, so 0 to -360 is a
    // full turn (spinners, often with incremental loops).
    Beyond360,
};

TweenHandle MoveTo(Transform& transform, Vec3 worldPosition, float duration);
TweenHandle LocalMoveTo(Transform& transform, Vec3 localPosition, float duration);
// One world axis; the other two stay free for others to change meanwhile.
TweenHandle MoveXTo(Transform& transform, float worldX, float duration);
TweenHandle MoveYTo(Transform& transform, float worldY, float duration);
TweenHandle ScaleTo(Transform& transform, Vec3 localScale, float duration);
TweenHandle ScaleTo(Transform& transform, float uniformScale, float duration);
// Euler angles in degrees, in world or parent space.
TweenHandle RotateTo(Transform& transform, Vec3 eulerAngles, float duration,
                     RotateMode mode = RotateMode::Shortest);
TweenHandle LocalRotateTo(Transform& transform, Vec3 localEulerAngles, float duration,
                          RotateMode mode = RotateMode::Shortest);
// See ShakeTween: strength in world units per axis, direction changes per second, and
// the spread of each new direction in degrees (0 to 180).
TweenHandle ShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                          float randomness = 90.0f);
TweenHandle ShakePosition(Transform& transform, float duration, float strength, int vibrato = 10,
                          float randomness = 90.0f);

// The runner of the engine that owns `object`.
Tweens& TweensOf(GameObject& object);
TweenHandle TweenFloatOf(GameObject& target, std::function<float()> getter,
                         std::function<void(float)> setter, float end, float duration);
TweenHandle TweenColorOf(GameObject& target, std::function<Color()> getter,
                         std::function<void(Color)> setter, Color end, float duration);

// Components the generic helpers below work on, by the accessors they have: sprite
// renderers, images, texts and text meshes (colour); canvas groups (alpha); images (fill
// amount); cameras (orthographic size); audio sources (volume).
template <typename T>
concept TweenableColor = requires(T& t, const T& c, Color color) {
    { c.color() } -> std::convertible_to<Color>;
    t.SetColor(color);
    { c.gameObject() } -> std::convertible_to<GameObject&>;
};
template <typename T>
concept TweenableAlpha = requires(T& t, const T& c, float value) {
    { c.alpha() } -> std::convertible_to<float>;
    t.SetAlpha(value);
    { c.gameObject() } -> std::convertible_to<GameObject&>;
};
template <typename T>
concept TweenableFill = requires(T& t, const T& c, float value) {
    { c.fillAmount() } -> std::convertible_to<float>;
    t.SetFillAmount(value);
    { c.gameObject() } -> std::convertible_to<GameObject&>;
};
template <typename T>
concept TweenableOrthographicSize = requires(T& t, const T& c, float value) {
    { c.orthographicSize() } -> std::convertible_to<float>;
    t.SetOrthographicSize(value);
    { c.gameObject() } -> std::convertible_to<GameObject&>;
};
template <typename T>
concept TweenableVolume = requires(T& t, const T& c, float value) {
    { c.volume() } -> std::convertible_to<float>;
    t.SetVolume(value);
    { c.gameObject() } -> std::convertible_to<GameObject&>;
};

// The alpha of a canvas group, or the alpha channel of a colour (the other channels stay
// free for others to change meanwhile).
template <typename T>
requires TweenableAlpha<T> || TweenableColor<T> TweenHandle FadeTo(T& target, float alpha,
                                                                   float duration) {
    T* t = &target;
    if constexpr (TweenableAlpha<T>) {
        return TweenFloatOf(
            target.gameObject(), [t] { return t->alpha(); }, [t](float a) { t->SetAlpha(a); },
            alpha, duration);
    } else {
        return TweenFloatOf(
            target.gameObject(), [t] { return static_cast<Color>(t->color()).a; },
            [t](float a) { t->SetColor(static_cast<Color>(t->color()).WithAlpha(a)); }, alpha,
            duration);
    }
}

template <TweenableColor T>
TweenHandle ColorTo(T& target, Color color, float duration) {
    T* t = &target;
    return TweenColorOf(
        target.gameObject(), [t] { return static_cast<Color>(t->color()); },
        [t](Color c) { t->SetColor(c); }, color, duration);
}

template <TweenableFill T>
TweenHandle FillTo(T& target, float fillAmount, float duration) {
    T* t = &target;
    return TweenFloatOf(
        target.gameObject(), [t] { return t->fillAmount(); }, [t](float f) { t->SetFillAmount(f); },
        fillAmount, duration);
}

template <TweenableOrthographicSize T>
TweenHandle OrthographicSizeTo(T& target, float size, float duration) {
    T* t = &target;
    return TweenFloatOf(
        target.gameObject(), [t] { return t->orthographicSize(); },
        [t](float s) { t->SetOrthographicSize(s); }, size, duration);
}

template <TweenableVolume T>
TweenHandle VolumeTo(T& target, float volume, float duration) {
    T* t = &target;
    return TweenFloatOf(
        target.gameObject(), [t] { return t->volume(); }, [t](float v) { t->SetVolume(v); }, volume,
        duration);
}

}  // namespace engine
