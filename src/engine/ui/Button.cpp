/*
 * Keeps a button's pressed state and tint, while EventSystem decides when it is pressed, let go or
 * clicked. Enabling registers the button there; disabling unregisters it, which also ends a hold.
 * LateUpdate turns the current flags into a tint on the target graphic.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Button::IsInteractable() const {
    if (!interactable_ || !IsActiveAndEnabled()) {
        return false;
    }
    // The groups above are walked again only when the tree or a group's flags changed.
    const Engine& e = engine();
    // Only the walk over the groups is cached. The button's own flags are tested above on each
    // call, so SetInteractable() has no version to raise.
    if (groupsChecked_.hierarchy != e.hierarchyVersion() ||
        groupsChecked_.groups != e.canvasGroupsVersion()) {
        groupsChecked_ = {e.hierarchyVersion(), e.canvasGroupsVersion(), true};
        for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
            const CanvasGroup* group = o->GetComponent<CanvasGroup>();
            if (group != nullptr && group->enabled() && !group->interactable()) {
                groupsChecked_.allow = false;
                break;
            }
        }
    }
    return groupsChecked_.allow;
}

Graphic* Button::targetGraphic() const {
    return static_cast<Graphic*>(targetGraphic_.Get());
}

void Button::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic != nullptr ? graphic->ref() : Ref<Component>();
}

void Button::Start() {
    if (targetGraphic() == nullptr) {
        SetTargetGraphic(GetComponent<Graphic>());
    }
}

void Button::OnEnable() {
    engine().input().eventSystem().Register(*this);
}

void Button::OnDisable() {
    engine().input().eventSystem().Unregister(*this);
}

void Button::LateUpdate() {
    if (Graphic* graphic = targetGraphic()) {
        // Being locked wins over being pressed, so a button locked while held takes the disabled
        // tint even before its hold ends.
        graphic->SetTint(!IsInteractable() ? tints_.disabled
                         : pressed_        ? tints_.pressed
                                           : tints_.normal);
    }
}

void Button::Press(int pointer) {
    pressed_ = true;
    pressingPointer_ = pointer;
    onPointerDown_.Raise();
}

void Button::Release() {
    // Cleared before the event, so listeners already read pressed() as false.
    pressed_ = false;
    onPointerUp_.Raise();
}

void Button::Click() {
    onClick_.Raise();
}

}  // namespace engine
