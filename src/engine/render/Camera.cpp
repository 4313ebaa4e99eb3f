/*
 * Picks the camera a frame is seen through and converts between world units and screen pixels.
 * Both conversions measure from the camera's position, which sits at the middle of the screen, and
 * share PixelsPerUnit as their scale. Draw hands the same position and size to the draw list, so
 * points and picture agree.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {

Camera* FirstCameraIn(const GameObject& object) {
    // Main starts at the roots, so stopping at an inactive object also rules out everything below
    // it. An object's own components are tried before its children, depth first.
    if (!object.activeSelf()) {
        return nullptr;
    }
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* camera = ComponentType::As<Camera>(&object.GetComponentAt(i));
        if (camera != nullptr && camera->enabled()) {
            return camera;
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (Camera* found = FirstCameraIn(object.GetChild(i))) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

Camera* Camera::Main(const Engine& engine) {
    // Asked many times a frame (every world button a press is tested against, every
    // screen-to-world point), and the answer changes only with the hierarchy.
    struct Found {
        // A version number alone could match that of another engine. The weak pointer does not
        // keep the token alive and locks to null once it is gone.
        std::weak_ptr<LifeToken> engine;
        uint64_t hierarchyVersion = 0;
        Camera* camera = nullptr;
    };
    static Found last;
    if (last.hierarchyVersion == engine.hierarchyVersion() &&
        last.engine.lock() == engine.lifeToken()) {
        return last.camera;
    }
    Camera* found = nullptr;
    for (size_t i = 0; i < engine.RootCount() && found == nullptr; ++i) {
        found = FirstCameraIn(engine.GetRoot(i));
    }
    // A null result is stored too, so a scene without a camera is not searched again until its
    // hierarchy version changes.
    last = {engine.lifeToken(), engine.hierarchyVersion(), found};
    return found;
}

float Camera::aspect() const {
    return engine().screen().aspect();
}

float Camera::PixelsPerUnit() const {
    if (orthographicSize_ <= 0.0f) {
        return 0.0f;
    }
    // The screen's height covers twice the size: 1080 pixels at size 5 give 108 pixels per unit.
    return static_cast<float>(engine().screen().height()) / (2.0f * orthographicSize_);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Screen& s = engine().screen();
    Vec3 eye = transform().position();
    float ppu = PixelsPerUnit();
    // A camera of no size has no scale to divide by, so every screen point falls on its centre.
    // Otherwise, on a 1920 by 1080 screen at 108 pixels per unit, x = 1500 lies (1500 - 960) / 108
    // = 5 units right of the camera.
    if (ppu == 0.0f) {
        return {eye.x, eye.y, eye.z + screen.z};
    }
    return {eye.x + (screen.x - static_cast<float>(s.width()) * 0.5f) / ppu,
            eye.y + (screen.y - static_cast<float>(s.height()) * 0.5f) / ppu, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Screen& s = engine().screen();
    Vec3 eye = transform().position();
    float ppu = PixelsPerUnit();
    // With a scale of 0 every world point lands on the middle of the screen.
    return {static_cast<float>(s.width()) * 0.5f + (world.x - eye.x) * ppu,
            static_cast<float>(s.height()) * 0.5f + (world.y - eye.y) * ppu, world.z - eye.z};
}

void Camera::Draw(DrawList& list) const {
    // The first camera to draw keeps the view; later ones leave it alone.
    if (list.view()) {
        return;
    }
    Vec3 eye = transform().position();
    list.SetView({{eye.x, eye.y}, orthographicSize_, backgroundColor_});
}

}  // namespace engine
