#pragma once

#include <string_view>

#include "common/DrawOrder.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
class SpriteRenderer;
}

// Three fades of a sprite, all linear, for scenes to call (an animation's events or an
// interface's). Speeds are alpha per second. An animator on the same object calls them
// by events of the operations' names.
class FadeSprite : public engine::Component {
public:
    engine::SpriteRenderer* renderer = nullptr;

    // The drawing order FadeInTimeBased puts the sprite at.
    static constexpr int fadedInOrder = DrawOrder::fadedIn;

    // To alpha 0 at speed 1.
    void FadeOutSpeedBased();
    // To alpha 1 at speed 1.
    void FadeInSpeedBased();
    // To alpha 0.75 at speed 0.2, drawn at fadedInOrder.
    void FadeInTimeBased();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Fade(float alpha, float speed);

    engine::Subscription events_;
};
