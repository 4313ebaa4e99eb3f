/*
 * Fades the facade's sprite with an eased tween, and does nothing when no sprite is assigned.
 */
#include "rooms/Custumize_UI_Ctl.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tweens/TweenTargets.h"

void Custumize_UI_Ctl::FadeHotelFacade(float time, engine::Ease selectedEasing, float value) {
    if (hotelFacade != nullptr) {
        engine::FadeTo(*hotelFacade, value, time).SetEase(selectedEasing);
    }
}
