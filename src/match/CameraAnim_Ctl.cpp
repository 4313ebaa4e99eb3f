/*
 * Moves and zooms one orthographic camera between its starting framing and a close view of a
 * target area, and shakes a separate node. Start records the starting framing and the target area,
 * then zooms in at once; the two zoom-outs return to what Start recorded. Each zoom also fades the
 * hotel front of whichever scene it finds, through the match's HUD or the customization screen's
 * controller. The shake is a coroutine with its own saved position and does not touch the zoom's
 * tweens.
 */
#include "match/CameraAnim_Ctl.h"

#include "common/SceneInstance.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tweens/Ease.h"
#include "engine/tweens/TweenTargets.h"
#include "match/Gameplay_Ctl.h"
#include "match/UI_Ctl.h"
#include "rooms/Customize_Ctl.h"
#include "rooms/Custumize_UI_Ctl.h"

namespace {

// The camera stands this far in front of the scene while it zooms.
constexpr float cameraZ = -1.0f;
// Alpha of the customization scene's darkening sprite once zoomed in.
constexpr float customizationFadeAlpha = 0.9f;

// The match's HUD, whose hotel front the zooms fade; null outside a match.
UI_Ctl* MatchHud() {
    Gameplay_Ctl* match = Gameplay_Ctl::Instance();
    return match != nullptr ? match->uI_Ctl : nullptr;
}

// The customization scene's hotel front, which the zooms fade; null outside that scene.
Custumize_UI_Ctl* CustomizationFront() {
    Customize_Ctl* customize = Customize_Ctl::Instance();
    return customize != nullptr ? customize->uI_Ctl : nullptr;
}

// Seconds a zoom of `animLength` takes: none with reduced motion, where the camera cuts to
// its new framing while the fades keep their time.
float ZoomTime(const engine::Presentation& presentation, float animLength) {
    return presentation.reducedMotion() ? 0.0f : animLength;
}

}  // namespace

CameraAnim_Ctl* CameraAnim_Ctl::Instance() {
    return SceneInstance<CameraAnim_Ctl>::Get();
}

void CameraAnim_Ctl::Awake() {
    SceneInstance<CameraAnim_Ctl>::Claim(*this);
}

void CameraAnim_Ctl::OnDestroy() {
    SceneInstance<CameraAnim_Ctl>::Release(*this);
}

void CameraAnim_Ctl::Start() {
    // A second controller in the scene stops here, so it neither moves the camera nor listens for
    // the way out.
    if (Instance() != this || camera == nullptr) {
        return;
    }
    // Must be read before CameraStartAnim below begins to change the camera, as both zoom-outs use
    // these values as their goal.
    startingPos = camera->transform().localPosition();
    startingOrthographicSize = camera->orthographicSize();
    if (boundsToShowRef != nullptr) {
        if (auto* sprite = boundsToShowRef->GetComponent<engine::SpriteRenderer>()) {
            targetBounds = sprite->bounds();
        }
    }
    // Outside the customization scene there is no Customize_Ctl, and nothing is subscribed.
    if (Customize_Ctl* customize = Customize_Ctl::Instance()) {
        leaveCustomization_ =
            customize->OnBackToMainMenu().Subscribe([this] { CloseCustomizationAnim(); });
    }
    CameraStartAnim();
}

// Picks the side that limits the view. For an area 8 wide and 10 high the half height is 5 and the
// aspect 0.8. A screen of aspect 1.0 is wider than the area, so 5 is enough. A screen of aspect
// 0.5 needs 0.8 / 0.5 * 5 = 8, which shows 16 units in height and 8 in width. The area's height
// and the screen's aspect must not be 0, since both are divisors.
float CameraAnim_Ctl::SizeToShow(const engine::Bounds& area, float screenAspect) {
    float halfHeight = area.size.y * 0.5f;
    float areaAspect = area.size.x / area.size.y;
    if (screenAspect >= areaAspect) {
        return halfHeight;
    }
    return areaAspect / screenAspect * halfHeight;
}

void CameraAnim_Ctl::CameraStartAnim() {
    if (camera == nullptr) {
        return;
    }
    engine::Vec3 center = targetBounds.center;
    float zoomTime = ZoomTime(engine().presentation(), animLength);
    // Both tweens of the zoom-in are kept in handles so that CameraGameOverAnim can stop them.
    moveTween = engine::LocalMoveTo(camera->transform(), {center.x, center.y, cameraZ}, zoomTime)
                    .SetEase(engine::Ease::OutQuart);
    float size = SizeToShow(targetBounds, engine().screen().aspect());
    zoomInTween =
        engine::OrthographicSizeTo(*camera, size, zoomTime).SetEase(engine::Ease::OutQuart);
    // The match's HUD is tried first; the customization front and its darkening sprite are handled
    // only when there is none.
    if (UI_Ctl* hud = MatchHud()) {
        hud->FadeHotelFacade(animLength, engine::Ease::Linear, 0.0f);
    } else if (Custumize_UI_Ctl* front = CustomizationFront()) {
        front->FadeHotelFacade(animLength, engine::Ease::Linear, 0.0f);
        if (fade != nullptr) {
            engine::FadeTo(*fade, customizationFadeAlpha, animLength).SetEase(engine::Ease::Linear);
        }
    }
}

void CameraAnim_Ctl::CameraGameOverAnim() {
    if (camera == nullptr) {
        return;
    }
    // A match can end while the zoom-in still runs. Left alive, its tweens would pull the camera
    // towards the building while the new ones pull it back.
    zoomInTween.Kill();
    moveTween.Kill();
    float zoomTime = ZoomTime(engine().presentation(), animLength);
    // Only x and y return to the start; z stays at cameraZ, as during the zoom-in.
    engine::LocalMoveTo(camera->transform(), {startingPos.x, startingPos.y, cameraZ}, zoomTime)
        .SetEase(engine::Ease::OutQuart);
    engine::OrthographicSizeTo(*camera, startingOrthographicSize, zoomTime)
        .SetEase(engine::Ease::OutQuart);
    if (UI_Ctl* hud = MatchHud()) {
        hud->FadeHotelFacade(animLength, engine::Ease::Linear, 1.0f);
    }
}

void CameraAnim_Ctl::CloseCustomizationAnim() {
    if (camera == nullptr) {
        return;
    }
    float zoomTime = ZoomTime(engine().presentation(), animLength);
    engine::LocalMoveTo(camera->transform(), {startingPos.x, startingPos.y, cameraZ}, zoomTime)
        .SetEase(engine::Ease::OutQuart);
    engine::OrthographicSizeTo(*camera, startingOrthographicSize, zoomTime)
        .SetEase(engine::Ease::OutQuart);
    if (Custumize_UI_Ctl* front = CustomizationFront()) {
        // With the defaults the front takes 0.66 * 1.5 = 0.99 seconds, so it is closed again
        // before the 1.5 second zoom ends.
        front->FadeHotelFacade(fadeAmount * animLength, engine::Ease::Linear, 1.0f);
    }
    if (fade != nullptr) {
        engine::FadeTo(*fade, 0.0f, animLength).SetEase(engine::Ease::Linear);
    }
}

engine::Task CameraAnim_Ctl::DoShake(float shakeDuration, float shakeAmount,
                                     float /*decreaseFactor*/) {
    // Reduced motion: the overflow is told by the siren and the floor's warning alone.
    if (camera == nullptr || camTransform == nullptr || engine().presentation().reducedMotion()) {
        co_return;
    }
    originalCamPos = camTransform->localPosition();
    shake = true;
    float remaining = shakeDuration;
    float amount = shakeAmount;
    while (shake) {
        if (remaining > 0.0f) {
            float deltaTime = engine().time().deltaTime();
            camTransform->SetLocalPosition(originalCamPos +
                                           engine().random().InsideUnitSphere() * amount);
            // Sets the strength for the next frame. With a duration of 1, an amount of 0.5, 0.6
            // seconds left and a frame of 0.1, it is 0.5 * 0.5 / 1 = 0.25. The last step can give
            // a negative strength, but then no time remains and it is not used. A duration of 0
            // never gets here, so it is not divided by.
            amount = shakeAmount * (remaining - deltaTime) / shakeDuration;
            remaining -= deltaTime;
        } else {
            // The offsets are random, so the node is put back exactly where the shake found it.
            camTransform->SetLocalPosition(originalCamPos);
            shake = false;
        }
        co_await engine::EndOfFrame{};
    }
}
