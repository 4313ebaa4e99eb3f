/*
 * Lets animation events fade a sprite: each handled name calls the method of that name, and all of
 * them go through Fade.
 */
#include "guests/FadeSprite.h"

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tweens/TweenTargets.h"

void FadeSprite::OnEnable() {
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (animator == nullptr) {
        return;
    }
    events_ = animator->OnAnimationEvent().Subscribe([this](std::string_view name) {
        if (name == "FadeOutSpeedBased") {
            FadeOutSpeedBased();
        } else if (name == "FadeInSpeedBased") {
            FadeInSpeedBased();
        } else if (name == "FadeInTimeBased") {
            FadeInTimeBased();
        }
    });
}

void FadeSprite::OnDisable() {
    events_.Reset();
}

void FadeSprite::FadeOutSpeedBased() {
    Fade(0.0f, 1.0f);
}

void FadeSprite::FadeInSpeedBased() {
    Fade(1.0f, 1.0f);
}

void FadeSprite::FadeInTimeBased() {
    // The 0.2 is a speed here too: from alpha 0, reaching 0.75 takes 3.75 seconds.
    Fade(0.75f, 0.2f);
    if (renderer != nullptr) {
        // Takes effect as the fade starts, not when it ends.
        renderer->SetSortingOrder(fadedInOrder);
    }
}

// The time depends on the distance: at speed 1, going from 1 to 0 takes one second, from 0.5 half
// a second.
void FadeSprite::Fade(float alpha, float speed) {
    if (renderer != nullptr) {
        engine::FadeTo(*renderer, alpha, speed).SetSpeedBased().SetEase(engine::Ease::Linear);
    }
}
