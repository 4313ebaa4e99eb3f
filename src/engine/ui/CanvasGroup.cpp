/*
 * Stores a group's fade and press flags and signals changes to code that keeps results based on
 * them.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    float clamped = std::clamp(alpha, 0.0f, 1.0f);
    if (clamped != alpha_) {
        alpha_ = clamped;
        MarkPlacementChanged();
    }
}

void CanvasGroup::SetInteractable(bool interactable) {
    interactable_ = interactable;
    MarkPlacementChanged();
    // Button::IsInteractable() reuses its cached answer until the groups' version moves.
    MarkCanvasGroupsChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
    blocksRaycasts_ = blocks;
    MarkPlacementChanged();
    MarkCanvasGroupsChanged();
}

}  // namespace engine
