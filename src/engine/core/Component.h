#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/LifeToken.h"
#include "engine/coroutines/CoroutineHandle.h"
#include "engine/coroutines/Task.h"

namespace engine {

class BoxCollider2D;
class DrawList;
class Engine;
class GameObject;
class Transform;

// A behaviour attached to a GameObject. The engine calls the virtuals below; each says
// when. Components are owned by their object and never copied.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    // Enabling or disabling calls OnEnable/OnDisable when the object is active.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool started() const { return started_; }
    // The id of this component's own class (see ComponentType), set when it is attached.
    uint32_t typeId() const { return typeId_; }

    // Starts a timed sequence owned by this component. It runs at once up to its first
    // wait and stops when the object is deactivated or destroyed.
    CoroutineHandle StartCoroutine(Task task);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    template <typename T>
    T* GetComponent() const;

    Ref<Component> ref() const;

    // Called once, the first time the object is active in the hierarchy.
    virtual void Awake() {}
    // Called every time the component becomes active and enabled.
    virtual void OnEnable() {}
    // Called once, before the first Update after the first enable.
    virtual void Start() {}
    // Called once per frame on active, enabled components, in hierarchy order.
    virtual void Update() {}
    // Called once per frame after the tweens have advanced.
    virtual void LateUpdate() {}
    // Called every time the component stops being active and enabled.
    virtual void OnDisable() {}
    // Called once when the object is destroyed, after OnDisable.
    virtual void OnDestroy() {}
    // Called when an enabled trigger box starts to overlap another.
    virtual void OnTriggerEnter2D(BoxCollider2D& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Called while the frame is drawn, for active and enabled components; only adds to
    // the draw list, never changes state.
    virtual void Draw(DrawList& /*list*/) const {}

protected:
    // For the parts the interface is laid out by (rectangles, canvases, canvas groups):
    // a change to one moves or restyles everything placed below it.
    void MarkPlacementChanged() const;
    // For canvas groups: what they allow below them changed.
    void MarkCanvasGroupsChanged() const;

    // The frame callbacks a component's class overrides, as bits: the engine calls only
    // those, so the many components with nothing to do in a frame cost it nothing.
    enum FrameCallback : uint8_t { Updates = 1, LateUpdates = 2, Draws = 4 };
    template <typename T>
    static constexpr uint8_t FrameCallbacksOf();

private:
    friend class Engine;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    uint32_t typeId_ = 0;
    uint8_t frameCallbacks_ = Updates | LateUpdates | Draws;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // Whether OnEnable has run without a matching OnDisable.
    bool enableNotified_ = false;
};

template <typename T>
constexpr uint8_t Component::FrameCallbacksOf() {
    // A class that does not override a callback names the base's: its member pointer is
    // of Component's type.
    uint8_t callbacks = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
        callbacks |= Updates;
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
        callbacks |= LateUpdates;
    }
    if constexpr (!std::is_same_v<decltype(&T::Draw), void (Component::*)(DrawList&) const>) {
        callbacks |= Draws;
    }
    return callbacks;
}

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

// Inline: the frame asks it of every component, several times.
inline bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->ActiveInHierarchy();
}

}  // namespace engine
