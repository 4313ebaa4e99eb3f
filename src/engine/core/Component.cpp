/*
 * Gives a component its links to the object it sits on, its switching on and off, and its
 * coroutines. Nearly everything is reached through gameObject_, so most calls need an attached
 * component; SetEnabled and the two Mark methods also work without one. Switching keeps OnEnable
 * and OnDisable strictly paired through enableNotified_.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

Engine& Component::engine() const {
    return gameObject_->engine();
}

void Component::MarkPlacementChanged() const {
    if (gameObject_ != nullptr) {
        gameObject_->MarkPlacementChanged();
    }
}

void Component::MarkCanvasGroupsChanged() const {
    if (gameObject_ != nullptr) {
        gameObject_->engine().MarkCanvasGroupsChanged();
    }
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Without an object only the flag is stored; there is nobody to tell.
    if (gameObject_ == nullptr) {
        return;
    }
    gameObject_->engine().MarkHierarchyChanged();
    // A canvas or canvas group switched on or off changes the layout below it.
    gameObject_->MarkPlacementChanged();
    if (!gameObject_->ActiveInHierarchy()) {
        return;
    }
    // The mark is set before the callback, so an OnEnable that disables its own component still
    // gets the matching OnDisable.
    if (enabled && !enableNotified_) {
        enableNotified_ = true;
        OnEnable();
    } else if (!enabled && enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
}

CoroutineHandle Component::StartCoroutine(Task task) {
    if (!gameObject_->ActiveInHierarchy()) {
        engine().log().Warning("Coroutine couldn't be started because the game object '" +
                               gameObject_->name() + "' is inactive");
        return {};
    }
    return engine().coroutines().Start(std::move(task), this);
}

void Component::StopCoroutine(CoroutineHandle handle) {
    engine().coroutines().Stop(handle);
}

void Component::StopAllCoroutines() {
    engine().coroutines().StopAllOf(*this);
}

// Uses the object's life token, so the reference is tied to the object's life.
Ref<Component> Component::ref() const {
    return Ref<Component>(const_cast<Component*>(this), gameObject_->lifeToken());
}

}  // namespace engine
