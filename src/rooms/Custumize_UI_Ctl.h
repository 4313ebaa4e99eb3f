#pragma once

#include "engine/core/Component.h"
#include "engine/tweens/Ease.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

// The customization scene's hotel front: the closed facade over the floors, which the
// camera's zoom fades away as the scene opens and back in as it closes (CameraAnim_Ctl).
class Custumize_UI_Ctl : public engine::Component {
public:
    engine::SpriteRenderer* hotelFacade = nullptr;

    // Tweens the facade's opacity to `value` over `time` seconds.
    void FadeHotelFacade(float time, engine::Ease selectedEasing, float value);
};
