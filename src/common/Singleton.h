#pragma once

#include <memory>
#include <typeinfo>

#include "common/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifeToken.h"

// The base of the long-lived managers (analytics, rewarded videos): one manager of type T
// per run, surviving every scene change.
//
// Per T the base keeps the one instance, whether its Init has run and whether the instance
// is being torn down; each manager keeps whether it is a duplicate.
// - Reading Instance when there is none (and none is being torn down) makes a new object
//   named after T with the manager on it, keeps it across scene changes and runs Init
//   unless it has run. While the instance is being torn down, Instance gives null, so late
//   readers at application end get nothing rather than a new manager.
// - A manager placed in a scene registers itself when it wakes: it becomes the instance if
//   there is none (kept across scene changes, Init run once), or else marks itself a
//   duplicate and removes its own object.
// - Destroying the instance (not a duplicate) marks T as being torn down.
//
// This state belongs to one engine: a new engine starts with no instance, Init not run
// and nothing torn down, so tests may make one engine after another.
//
// A manager puts its set-up in Init. One that overrides Awake or OnDestroy calls the
// base's first, and skips its own work when it is a duplicate.
template <typename T>
class Singleton : public engine::Component {
public:
    // The manager of `engine`'s run, made when there is none; null while torn down.
    static T* Instance(engine::Engine& engine);
    // Whether Init has run in `engine`'s run.
    static bool Initialized(engine::Engine& engine) { return StateOf(engine).initialized; }

    bool isDuplicate() const { return duplicate_; }

    void Awake() override { Register(); }
    void OnDestroy() override;

protected:
    Singleton() = default;
    // The manager's set-up, run once per run, right after it became the instance.
    virtual void Init() {}

private:
    struct State {
        std::weak_ptr<const void> engine;
        engine::Ref<T> instance;
        bool initialized = false;
        bool tearingDown = false;
    };

    static State& StateOf(engine::Engine& engine);
    void Register();

    static inline State state_;
    bool duplicate_ = false;
};

template <typename T>
typename Singleton<T>::State& Singleton<T>::StateOf(engine::Engine& engine) {
    std::shared_ptr<const void> token = engine.lifeToken();
    if (state_.engine.lock() != token) {
        state_ = State{};
        state_.engine = token;
    }
    return state_;
}

template <typename T>
T* Singleton<T>::Instance(engine::Engine& engine) {
    State& state = StateOf(engine);
    if (T* instance = state.instance.Get()) {
        return instance;
    }
    if (state.tearingDown) {
        return nullptr;
    }
    engine::GameObject& object = engine.CreateGameObject(TypeName(typeid(T)));
    T& manager = object.AddComponent<T>();
    // Registering again is harmless, and covers a manager whose Awake skips the base's.
    manager.Register();
    return &manager;
}

template <typename T>
void Singleton<T>::Register() {
    State& state = StateOf(engine());
    T* self = static_cast<T*>(this);
    T* current = state.instance.Get();
    if (current == self || duplicate_) {
        return;
    }
    if (current != nullptr) {
        duplicate_ = true;
        engine().Destroy(gameObject());
        return;
    }
    state.instance = engine::Ref<T>(self, gameObject().lifeToken());
    engine().DontDestroyOnLoad(gameObject());
    if (!state.initialized) {
        state.initialized = true;
        Init();
    }
}

template <typename T>
void Singleton<T>::OnDestroy() {
    if (duplicate_) {
        return;
    }
    State& state = StateOf(engine());
    if (state.instance.Get() == static_cast<T*>(this)) {
        state.instance = {};
        state.tearingDown = true;
    }
}
