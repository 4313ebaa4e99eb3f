#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace engine {

class DrawList;
class Engine;

// The orthographic camera the world is seen through. It looks down the z axis from its
// object's position (rotation is ignored), shows `orthographicSize` world units above
// and below its centre and as much sideways as the screen's aspect allows. The first
// active camera in hierarchy order gives the frame's view.
//
// Screen points are in pixels, (0, 0) at the lower-left corner, y up; their z is the
// distance in front of the camera, so a world point's z is the camera's z plus it.
class Camera : public Component {
public:
    // The camera the frame is drawn through: the first active, enabled camera in hierarchy
    // order, or null.
    static Camera* Main(const Engine& engine);

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }

    // Width / height of the screen.
    float aspect() const;
    // Screen pixels per world unit; 0 for a camera of no size.
    float PixelsPerUnit() const;

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;

    void Draw(DrawList& list) const override;

private:
    float orthographicSize_ = 5.0f;
    Color backgroundColor_ = Color::Black();
};

}  // namespace engine
