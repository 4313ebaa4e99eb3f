/*
 * Applies the look that fits the contrast option, on enabling and at each change.
 */
#include "guests/ContrastLook.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

void ContrastLook::OnEnable() {
    changed_ = engine().presentation().OnChanged().Subscribe([this] { Follow(); });
    // The subscription reports only later changes, so the present setting is applied by hand.
    Follow();
}

void ContrastLook::OnDisable() {
    changed_.Reset();
}

void ContrastLook::Follow() {
    bool high = engine().presentation().highContrast();
    if (picture != nullptr) {
        // Without a contrast picture, the own one stays.
        picture->SetSprite(high && contrastPicture != nullptr ? contrastPicture : ownPicture);
    }
    if (text != nullptr) {
        engine::Color color = high ? contrastColor : ownColor;
        text->SetColor(color.WithAlpha(text->color().a));
    }
}
