/*
 * Sets one alpha value on an object, stopping at its CanvasGroup if there is one and otherwise
 * offering each component to three drawable types.
 */
#include "engine/anim/AnimatorAlpha.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

template <class T>
void FadeColor(Component& component, float alpha) {
    if (T* shown = ComponentType::As<T>(&component)) {
        // The colour is read first so that only its alpha changes and red, green and blue stay as
        // they were.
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
