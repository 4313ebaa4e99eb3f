#pragma once

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/math/Color.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

// Gives a picture and the text written on it (a guest's destination bubble and its floor
// number) their high-contrast look while the player's high contrast is on (the engine's
// Presentation), and their own look otherwise; it follows the option at once. Only the
// picture and the text's colour change: their alpha, size and place are left to whoever
// animates them.
class ContrastLook : public engine::Component {
public:
    engine::SpriteRenderer* picture = nullptr;
    const engine::Sprite* ownPicture = nullptr;
    const engine::Sprite* contrastPicture = nullptr;
    engine::TextMesh* text = nullptr;
    engine::Color ownColor;
    engine::Color contrastColor;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow();

    engine::Subscription changed_;
};
