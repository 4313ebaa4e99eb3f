/*
 * Keeps the scene tree consistent while objects are made, switched on or off, moved and destroyed,
 * and runs the component callbacks those changes call for. A change first refreshes the cached
 * activeInHierarchy_ flags down the subtree; only if this object's own flag turned does
 * ActivateTree or DeactivateTree then walk it. The awoken_ and enableNotified_ flags of a
 * component record which callbacks it has had, so a second walk does not repeat them. A parent
 * owns its children, and the engine holds objects that have no parent.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine),
      name_(std::move(name)),
      transform_(*this),
      token_(std::make_shared<LifeToken>()) {
    engine_.OnObjectMade();
}

GameObject::~GameObject() {
    // Every Ref shares this token, so clearing it first makes their Get() null while children and
    // components are being torn down.
    token_->alive = false;
    // Children first, so that no child outlives the parent pointer it keeps.
    children_.clear();
    components_.clear();
    engine_.OnObjectGone();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    engine_.MarkHierarchyChanged();
    RefreshActiveInHierarchy();
    // Under an inactive parent the hierarchy flag stays false whatever activeSelf_ says, and then
    // no callbacks run.
    if (was != activeInHierarchy_) {
        NotifyActivation(activeInHierarchy_);
    }
}

void GameObject::RefreshActiveInHierarchy() {
    bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) {
        // The children's flags follow from this one, which has not changed.
        return;
    }
    // Stored before the recursion, because each child reads it through its parent_.
    activeInHierarchy_ = now;
    for (const auto& child : children_) {
        child->RefreshActiveInHierarchy();
    }
}

void GameObject::MarkPlacementChanged() {
    if (!placementKnown_) {
        // Nothing below is known either.
        return;
    }
    placementKnown_ = false;
    for (const auto& child : children_) {
        child->MarkPlacementChanged();
    }
}

void GameObject::NotifyActivation(bool nowActive) {
    if (nowActive) {
        ActivateTree(*this);
    } else {
        DeactivateTree(*this);
    }
}

void GameObject::ActivateTree(GameObject& o) {
    // Indexes, not iterators: callbacks may add components or children.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        // A callback of an earlier component may have deactivated this object; the remaining
        // components and the children are then left alone.
        if (!o.ActiveInHierarchy()) {
            return;
        }
        Component& c = *o.components_[i];
        if (!c.awoken_) {
            // Set before the call, so that an Awake which leads back into this walk does not run
            // twice.
            c.awoken_ = true;
            c.Awake();
        }
        // Tested after Awake, which may itself have disabled the component or deactivated the
        // object.
        if (c.enabled_ && !c.enableNotified_ && o.ActiveInHierarchy()) {
            c.enableNotified_ = true;
            c.OnEnable();
        }
    }
    for (size_t i = 0; i < o.children_.size(); ++i) {
        GameObject& child = *o.children_[i];
        if (child.ActiveInHierarchy()) {
            ActivateTree(child);
        }
    }
}

void GameObject::DeactivateTree(GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.enableNotified_) {
            c.enableNotified_ = false;
            c.OnDisable();
        }
    }
    o.engine_.OnObjectDeactivated(o);
    for (size_t i = 0; i < o.children_.size(); ++i) {
        GameObject& child = *o.children_[i];
        // Asks for the child's own flag because RefreshActiveInHierarchy has already cleared the
        // hierarchy flags when SetActive or SetParent gets here. A child switched off by itself
        // was inactive before, so its subtree has nothing to undo.
        if (child.activeSelf_) {
            DeactivateTree(child);
        }
    }
}

// Runs OnDisable over the subtree if it is active, then OnDestroy from the deepest children up to
// the root's own components. The done flag makes a repeated call return at once, and a component
// that never had Awake gets no OnDestroy.
void GameObject::DestroyCallbacks(GameObject& root) {
    if (root.destroyCallbacksDone_) {
        return;
    }
    if (root.ActiveInHierarchy()) {
        DeactivateTree(root);
    }
    root.destroyCallbacksDone_ = true;
    for (size_t i = 0; i < root.children_.size(); ++i) {
        DestroyCallbacks(*root.children_[i]);
    }
    for (size_t i = 0; i < root.components_.size(); ++i) {
        Component& c = *root.components_[i];
        if (c.awoken_) {
            c.OnDestroy();
        }
    }
    // Also reaches an object that was already inactive, for which DeactivateTree was skipped
    // above.
    root.engine_.OnObjectDeactivated(root);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    c.typeId_ = ComponentType::IdOf(typeid(c));
    components_.push_back(std::move(component));
    engine_.MarkHierarchyChanged();
    MarkPlacementChanged();
    // On an inactive object the component waits with awoken_ false, and ActivateTree runs its
    // Awake later.
    if (!ActiveInHierarchy()) {
        return;
    }
    c.awoken_ = true;
    c.Awake();
    if (c.enabled_ && !c.enableNotified_ && ActiveInHierarchy()) {
        c.enableNotified_ = true;
        c.OnEnable();
    }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    // Moving an object under itself or one of its descendants would close a loop in the tree, so
    // it is refused without notice.
    if (newParent == parent_ || newParent == this ||
        (newParent != nullptr && newParent->IsChildOf(*this))) {
        return;
    }
    // Read before the move, since world values depend on the current chain of parents.
    Vec3 worldPosition = transform_.position();
    Vec3 worldEuler = transform_.eulerAngles();
    Vec3 worldScale = transform_.lossyScale();
    bool was = activeInHierarchy_;

    // Holds ownership between the two lists; erasing the old entry without it would destroy this
    // object.
    std::unique_ptr<GameObject> self;
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (it->get() == this) {
                self = std::move(*it);
                siblings.erase(it);
                break;
            }
        }
    } else {
        self = engine_.ReleaseRoot(*this);
    }
    parent_ = newParent;
    if (newParent != nullptr) {
        newParent->children_.push_back(std::move(self));
    } else {
        engine_.AdoptRoot(std::move(self));
    }
    engine_.MarkHierarchyChanged();
    RefreshActiveInHierarchy();
    MarkPlacementChanged();

    if (worldPositionStays) {
        transform_.SetPosition(worldPosition);
        transform_.SetEulerAngles(worldEuler);
        Vec3 parentScale = newParent != nullptr ? newParent->transform_.lossyScale() : Vec3::One();
        // A world scale of 6 under a parent scaled by 2 gives a local 3. A parent axis scaled to 0
        // gives 0 instead of a division by zero.
        auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        transform_.SetLocalScale({div(worldScale.x, parentScale.x),
                                  div(worldScale.y, parentScale.y),
                                  div(worldScale.z, parentScale.z)});
    }
    // Comes last, so that callbacks see the new parent and the final transform.
    if (was != activeInHierarchy_) {
        NotifyActivation(activeInHierarchy_);
    }
}

// Goes down one name at a time: "Cabin/Door" finds "Cabin" among the children, then "Door" below
// it. The first child with a matching name is taken and there is no turning back, so a second
// "Cabin" is not searched. An empty path gives this object itself.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

GameObject& GameObject::Root() {
    GameObject* o = this;
    while (o->parent_ != nullptr) {
        o = o->parent_;
    }
    return *o;
}

}  // namespace engine
