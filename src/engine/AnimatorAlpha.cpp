/*
 * Writes one alpha to an object: to its CanvasGroup when it has one, otherwise to the color of
 * each sprite, graphic and text component found on it.
 */
#include "engine/AnimatorAlpha.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"

namespace engine {

namespace {

// Replaces only the alpha and keeps the rest of the color; a component that is not a T is left
// alone.
template <class T>
void FadeColor(Component& component, float alpha) {
    if (auto* shown = dynamic_cast<T*>(&component)) {
        Color color = shown->color();
        color.a = alpha;
        shown->SetColor(color);
    }
}

}  // namespace

void AnimatorAlpha::Apply(GameObject& target, float alpha) {
    if (auto* group = target.GetComponent<CanvasGroup>()) {
        group->SetAlpha(alpha);
        return;
    }
    for (size_t i = 0; i < target.ComponentCount(); ++i) {
        Component& component = target.GetComponentAt(i);
        FadeColor<SpriteRenderer>(component, alpha);
        FadeColor<Graphic>(component, alpha);
        FadeColor<TextMesh>(component, alpha);
    }
}

}  // namespace engine
