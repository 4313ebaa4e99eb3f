#pragma once

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/coroutines/Task.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"
#include "engine/tweens/TweenHandle.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

// The camera of the match and customization scenes. The hotel first shows from afar with
// its front closed; the camera then zooms onto the building while the front fades away,
// zooms back out at the end of a match (or when the customization screen is left, which it
// hears from Customize_Ctl::OnBackToMainMenu), and shakes the view when a floor overflows.
// The camera is orthographic. In the customization scene the zoom also darkens the sky
// behind the hotel (`fade`), and lets it clear again on the way out. With the player's
// reduced motion (the engine's Presentation) it never shakes and cuts instead of zooming.
//
// The camera moves and zooms in its parent's space; the shake moves `camTransform`, a node
// above it, so that a shake and a zoom can run at the same time without undoing each other.
// The first one of a scene becomes Instance; a later one removes itself. The scene builder
// fills the scene-assigned fields before the first frame.
class CameraAnim_Ctl : public engine::Component {
public:
    // The scene's camera controller, or null.
    static CameraAnim_Ctl* Instance();

    engine::Camera* camera = nullptr;
    // Its sprite's world bounds are the area the zoom frames.
    engine::GameObject* boundsToShowRef = nullptr;
    engine::Bounds targetBounds;
    // Seconds of every zoom.
    float animLength = 1.5f;
    // The node the shake moves.
    engine::Transform* camTransform = nullptr;
    // True while a shake runs.
    bool shake = false;
    // Local position of the shaken node when the shake began.
    engine::Vec3 originalCamPos;
    // Local position of the camera at start.
    engine::Vec3 startingPos;
    float startingOrthographicSize = 0.0f;
    // Darkening sprite of the customization scene.
    engine::SpriteRenderer* fade = nullptr;
    // Share of animLength used by the customization front's fade-in.
    float fadeAmount = 0.66f;
    engine::TweenHandle zoomInTween;
    engine::TweenHandle moveTween;

    // Zooms onto the framed area while the front fades out.
    void CameraStartAnim();
    // Zooms back out in the match scene while the front fades back in.
    void CameraGameOverAnim();
    // Zooms back out in the customization scene.
    void CloseCustomizationAnim();
    // The shake, for the caller to start: its strength falls linearly from shakeAmount to 0
    // over shakeDuration seconds of game time. decreaseFactor has no effect.
    engine::Task DoShake(float shakeDuration, float shakeAmount, float decreaseFactor);

    // The orthographic size that shows the whole of `area` on a screen of `screenAspect`
    // (width / height).
    static float SizeToShow(const engine::Bounds& area, float screenAspect);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Leaving the customization scene zooms out.
    engine::Subscription leaveCustomization_;
};
