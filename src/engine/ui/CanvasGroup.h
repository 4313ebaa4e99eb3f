#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades and locks a part of an interface at once: `alpha` multiplies the colours of
// everything drawn under it (nested groups multiply), `interactable` off makes the
// buttons under it ignore presses, and `blocksRaycasts` off lets presses pass through
// its elements to whatever lies below.
class CanvasGroup final : public Component {
public:
    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
