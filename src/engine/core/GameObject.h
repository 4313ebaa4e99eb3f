#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

class Component;
class Engine;
struct Template;

// A node of the scene tree: a name, an active flag, a transform, owned components and
// owned children. Objects are made by the engine (`Engine::CreateGameObject`,
// `Engine::Instantiate`) and destroyed through the deferred `Engine::Destroy`.
class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Whether this object and all its parents are active: kept up to date by SetActive and
    // SetParent, so asking costs nothing.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activation runs Awake (first time) and OnEnable down the tree, parents first;
    // deactivation runs OnDisable, stops the subtree's coroutines and kills its tweens.
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    GameObject& GetChild(size_t index) const { return *children_[index]; }
    // Moves this object under `newParent` (null: a root of its scene). With
    // `worldPositionStays` the world position, z rotation and scale are kept.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // A descendant by slash-separated path of names ("Cabin/Door"), or null.
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject& ancestor) const;
    GameObject& Root();

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    size_t ComponentCount() const { return components_.size(); }
    Component& GetComponentAt(size_t index) const { return *components_[index]; }

    // The interface placement of this object and of everything below it has to be worked
    // out again: its transform, layout or canvas parts changed, or it moved.
    void MarkPlacementChanged();

    Ref<GameObject> ref() { return Ref<GameObject>(this, token_); }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    bool destroyRequested() const { return destroyRequested_; }
    // The template this object was instantiated from, if any (the pool keys on it).
    const Template* sourceTemplate() const { return sourceTemplate_; }
    uint64_t creationIndex() const { return creationIndex_; }
    bool survivesSceneChange() const { return survivesSceneChange_; }

private:
    friend class Engine;
    friend class Component;
    friend class UiPlacement;

    void AttachComponent(std::unique_ptr<Component> component);
    void NotifyActivation(bool nowActive);
    // Sets the active-in-hierarchy flags of this subtree from the parent's.
    void RefreshActiveInHierarchy();
    static void ActivateTree(GameObject& root);
    static void DeactivateTree(GameObject& root);
    static void DestroyCallbacks(GameObject& root);

    Engine& engine_;
    std::string name_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool destroyCallbacksDone_ = false;
    bool survivesSceneChange_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> token_;
    const Template* sourceTemplate_ = nullptr;
    uint64_t creationIndex_ = 0;
    // UiPlacement::Of's answer, kept while placementKnown_ (for the screen size it was
    // worked out for). An object whose placement is not known has none known below it.
    mutable std::optional<UiPlacement> placement_;
    mutable uint64_t placementScreen_ = 0;
    mutable bool placementKnown_ = false;
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine {

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    ref.frameCallbacks_ = Component::FrameCallbacksOf<T>();
    AttachComponent(std::move(component));
    return ref;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (T* t = ComponentType::As<T>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (T* found = o->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) {
        return;
    }
    for (const auto& c : components_) {
        if (T* t = ComponentType::As<T>(c.get())) {
            out.push_back(t);
        }
    }
    for (const auto& child : children_) {
        child->GetComponentsInChildren<T>(out, includeInactive);
    }
}

}  // namespace engine
