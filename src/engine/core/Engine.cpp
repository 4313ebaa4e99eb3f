/*
 * Owns the tree of objects and drives it frame by frame. Step runs the phases in a fixed order,
 * and the walks over components use lists that CollectActiveComponents rebuilds only after
 * hierarchyVersion_ has moved, so code that changes the tree must mark it. Roots are owned here
 * and children by their parent. Destroy only queues an object; the queue is emptied at the end of
 * Step, when the frame's component walks are over, and a pending scene load follows.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>

namespace engine {

Engine::Engine(EngineConfig config)
    : fixedDeltaTime_(config.fixedDeltaTime),
      application_(*this, {}),
      random_(config.seed),
      coroutines_(time_, log_) {
    frameComponents_.reserve(1024);
}

// A callback may add or remove roots, so the root is popped only if it is still the last one;
// otherwise the loop looks again at whatever is last now.
Engine::~Engine() {
    // Objects first, with their callbacks, while every service is still alive.
    while (!roots_.empty()) {
        GameObject& last = *roots_.back();
        GameObject::DestroyCallbacks(last);
        if (!roots_.empty() && roots_.back().get() == &last) {
            roots_.pop_back();
        }
    }
    coroutines_.Collect();
    // The token is shared and can outlive the engine; holders learn from this flag that the engine
    // is gone.
    token_->alive = false;
}

// Indexes count up from 1 and record creation order. The new object is active in the hierarchy
// only if it is active itself and its parent, if any, is too. The returned reference stays valid
// after the move, since only the owning pointer moves.
GameObject& Engine::MakeObject(std::string name, GameObject* parent, bool active) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    object->creationIndex_ = ++nextCreationIndex_;
    object->activeSelf_ = active;
    object->activeInHierarchy_ = active && (parent == nullptr || parent->activeInHierarchy_);
    GameObject& ref = *object;
    MarkHierarchyChanged();
    if (parent != nullptr) {
        object->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        AdoptRoot(std::move(object));
    }
    return ref;
}

GameObject& Engine::CreateGameObject(std::string name, GameObject* parent) {
    return MakeObject(std::move(name), parent, true);
}

// The copy stays inactive while build fills it, and is left so for the caller to activate. Only
// the template's address is kept in it.
GameObject& Engine::Instantiate(const Template& source, GameObject* parent) {
    GameObject& copy = MakeObject(source.name, parent, false);
    copy.sourceTemplate_ = &source;
    if (source.build) {
        source.build(copy);
    }
    return copy;
}

void Engine::Destroy(GameObject& object) {
    if (object.destroyRequested_) {
        return;
    }
    object.destroyRequested_ = true;
    // Queued as a Ref, so an object that goes earlier, for instance along with its parent, is
    // recognised as gone when the queue is worked through.
    pendingDestroy_.push_back(object.ref());
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // The flag goes on the root because a scene change looks at roots only; the whole tree under
    // it survives.
    object.Root().survivesSceneChange_ = true;
}

void Engine::AdoptRoot(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    MarkHierarchyChanged();
    uint64_t index = root->creationIndex_;
    // Keeps roots sorted by creation, whatever order they arrive in: with roots 2, 5 and 9, an
    // object with index 7 that becomes a root again goes between 5 and 9.
    auto at = std::upper_bound(
        roots_.begin(), roots_.end(), index,
        [](uint64_t i, const std::unique_ptr<GameObject>& r) { return i < r->creationIndex_; });
    roots_.insert(at, std::move(root));
}

// Hands ownership to the caller, or null when the object is not a root.
std::unique_ptr<GameObject> Engine::ReleaseRoot(GameObject& root) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == &root) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            roots_.erase(it);
            MarkHierarchyChanged();
            return owned;
        }
    }
    return nullptr;
}

void Engine::OnObjectDeactivated(GameObject& object) {
    coroutines_.StopAllOnObject(object);
    tweens_.KillTargetsOf(object);
}

void Engine::DestroyNow(GameObject& object) {
    // The callbacks run while the object is still in the tree; only then is it unlinked, which
    // frees it.
    GameObject::DestroyCallbacks(object);
    MarkHierarchyChanged();
    if (GameObject* parent = object.parent_) {
        auto& siblings = parent->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (it->get() == &object) {
                siblings.erase(it);
                return;
            }
        }
    } else {
        // The returned owner is dropped at once, and that destroys the object.
        ReleaseRoot(object);
    }
}

void Engine::DestroySceneObjects() {
    for (size_t i = roots_.size(); i-- > 0;) {
        // Callbacks can shrink the list, so the index is checked again before use. All callbacks
        // run before the first root is freed below.
        if (i >= roots_.size() || roots_[i]->survivesSceneChange_) {
            continue;
        }
        GameObject::DestroyCallbacks(*roots_[i]);
    }
    std::erase_if(roots_,
                  [](const std::unique_ptr<GameObject>& r) { return !r->survivesSceneChange_; });
    MarkHierarchyChanged();
}

GameObject* Engine::FindObject(std::string_view name) const {
    struct Finder {
        static GameObject* In(GameObject& o, std::string_view name) {
            // An inactive object hides its whole subtree. As the walk starts at the roots,
            // activeSelf is enough: every ancestor has already passed.
            if (!o.activeSelf()) {
                return nullptr;
            }
            if (o.name() == name) {
                return &o;
            }
            for (size_t i = 0; i < o.ChildCount(); ++i) {
                if (GameObject* found = In(o.GetChild(i), name)) {
                    return found;
                }
            }
            return nullptr;
        }
    };
    for (const auto& root : roots_) {
        if (GameObject* found = Finder::In(*root, name)) {
            return found;
        }
    }
    return nullptr;
}

void Engine::CollectActiveComponents() {
    // collectedVersion_ starts at 0 and hierarchyVersion_ at 1, so the first call always walks the
    // tree.
    if (collectedVersion_ == hierarchyVersion_) {
        return;
    }
    collectedVersion_ = hierarchyVersion_;
    struct Collector {
        static void In(const GameObject& o, std::vector<Component*>& out) {
            if (!o.activeSelf()) {
                return;
            }
            // An object's own components come before those of its children, which makes this the
            // hierarchy order.
            for (size_t i = 0; i < o.ComponentCount(); ++i) {
                Component& c = o.GetComponentAt(i);
                if (c.enabled()) {
                    out.push_back(&c);
                }
            }
            for (size_t i = 0; i < o.ChildCount(); ++i) {
                In(o.GetChild(i), out);
            }
        }
    };
    frameComponents_.clear();
    for (const auto& root : roots_) {
        Collector::In(*root, frameComponents_);
    }
    starting_.clear();
    updating_.clear();
    lateUpdating_.clear();
    drawing_.clear();
    for (Component* c : frameComponents_) {
        if (!c->started_) {
            starting_.push_back(c);
        }
        if ((c->frameCallbacks_ & Component::Updates) != 0) {
            updating_.push_back(c);
        }
        if ((c->frameCallbacks_ & Component::LateUpdates) != 0) {
            lateUpdating_.push_back(c);
        }
        if ((c->frameCallbacks_ & Component::Draws) != 0) {
            drawing_.push_back(c);
        }
    }
}

void Engine::AddTicker(TickPhase phase, FrameTicker& ticker) {
    tickers_[static_cast<int>(phase)].push_back(&ticker);
}

void Engine::RemoveTicker(TickPhase phase, FrameTicker& ticker) {
    auto& list = tickers_[static_cast<int>(phase)];
    for (FrameTicker*& t : list) {
        if (t == &ticker) {
            // The entry is blanked rather than erased, because a running RunTickers walks this
            // list by index and erasing would shift later tickers.
            t = nullptr;
        }
    }
    if (tickersIterating_ == 0) {
        std::erase(list, nullptr);
    } else {
        tickerGaps_[static_cast<int>(phase)] = true;
    }
}

void Engine::RunTickers(TickPhase phase, float dt, float unscaledDt) {
    auto& list = tickers_[static_cast<int>(phase)];
    ++tickersIterating_;
    // The count is fixed up front, so a ticker added during the run first ticks in the next one.
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        if (list[i] != nullptr) {
            list[i]->Tick(dt, unscaledDt);
        }
    }
    --tickersIterating_;
    if (tickerGaps_[static_cast<int>(phase)]) {
        std::erase(list, nullptr);
        tickerGaps_[static_cast<int>(phase)] = false;
    }
}

void Engine::SendApplicationPause(bool paused) {
    onApplicationPause_.Raise(paused);
    CollectActiveComponents();
    // A copy, because a callback that leads to another collection would rewrite frameComponents_
    // during the loop.
    std::vector<Component*> targets = frameComponents_;
    for (Component* c : targets) {
        c->OnApplicationPause(paused);
    }
}

void Engine::SendApplicationQuit() {
    CollectActiveComponents();
    std::vector<Component*> targets = frameComponents_;
    for (Component* c : targets) {
        c->OnApplicationQuit();
    }
}

void Engine::DrawFrame() {
    // Cleared even when drawing is off, so the previous frame's contents don't linger.
    drawList_.Clear();
    if (!drawEnabled_) {
        return;
    }
    CollectActiveComponents();
    for (const Component* c : drawing_) {
        c->Draw(drawList_);
    }
    drawList_.Sort();
}

void Engine::Step() {
    Step(fixedDeltaTime_);
}

void Engine::Step(double frameTime) {
    auto stepStart = std::chrono::steady_clock::now();
    // 1. The clock, input and time.
    clock_.BeginFrame();
    onFrameStart_.Raise();
    onFrameInput_.Raise(frameTime);
    input_.BeginFrame();
    time_.Advance(static_cast<float>(frameTime));

    // 2. Trigger contacts.
    physics_.Step();

    // 3. Start, then Update, in hierarchy order. Components enabled during this step
    // start next frame.
    CollectActiveComponents();
    // Indexes: a Start may enable others, which start next frame (they are collected anew).
    for (size_t i = 0; i < starting_.size(); ++i) {
        Component* c = starting_[i];
        // Checked again because an earlier Start in this loop may have disabled this component.
        if (!c->started_ && c->IsActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
    // Starting a component does not change the hierarchy version, so the list may be reused next
    // frame; the started ones have to be taken out by hand.
    std::erase_if(starting_, [](const Component* c) { return c->started_; });
    for (Component* c : updating_) {
        // A component whose Start was skipped above gets no Update either, even if it has been
        // enabled again since.
        if (c->started_ && c->IsActiveAndEnabled()) {
            c->Update();
        }
    }

    // 4. Coroutines after Update.
    coroutines_.ResumeAfterUpdate();

    // 5. Tweens, LateUpdate, animators, particles.
    tweens_.Step(time_.deltaTime(), time_.unscaledDeltaTime());
    // Update, coroutines and tweens may have changed the tree. Components new to the list are not
    // started yet, so the check below holds back their LateUpdate until a later frame.
    CollectActiveComponents();
    for (Component* c : lateUpdating_) {
        if (c->started_ && c->IsActiveAndEnabled()) {
            c->LateUpdate();
        }
    }
    RunTickers(TickPhase::Animators, time_.deltaTime(), time_.unscaledDeltaTime());
    RunTickers(TickPhase::Particles, time_.deltaTime(), time_.unscaledDeltaTime());

    // 6. Draw.
    DrawFrame();

    // 7. End of frame.
    coroutines_.ResumeEndOfFrame();

    // 8. Deferred destroys and scene change.
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        // Null when the object is already gone. The loop goes by index and rereads the size, so
        // objects queued by a destroy callback are destroyed in this same pass.
        if (GameObject* o = pendingDestroy_[i].Get()) {
            DestroyNow(*o);
        }
    }
    pendingDestroy_.clear();
    // Comes after the queued destroys, so the load finds those objects already gone.
    scenes_.CarryOutPendingLoad(*this);
    coroutines_.Collect();
    lastStepSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count();
}

}  // namespace engine
