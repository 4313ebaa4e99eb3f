#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

// RAII token of a subscription to an `Events`: unsubscribes when it goes away or is reset.
// A component keeps its subscriptions as members, so they end with the component. It holds
// the event's state weakly, the handler's id and the function that removes it, so making
// one allocates nothing (a component may subscribe each time it is switched on).
class Subscription {
public:
    using Remove = void (*)(void* state, uint64_t id);

    Subscription() = default;
    Subscription(std::weak_ptr<void> state, uint64_t id, Remove remove)
        : state_(std::move(state)), id_(id), remove_(remove) {}
    ~Subscription() { Reset(); }

    Subscription(Subscription&& other) noexcept
        : state_(std::move(other.state_)),
          id_(other.id_),
          remove_(std::exchange(other.remove_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            state_ = std::move(other.state_);
            id_ = other.id_;
            remove_ = std::exchange(other.remove_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Reset() {
        Remove remove = std::exchange(remove_, nullptr);
        std::shared_ptr<void> state = state_.lock();
        state_.reset();
        if (remove != nullptr && state) {
            remove(state.get(), id_);
        }
    }
    bool Active() const { return remove_ != nullptr; }

private:
    std::weak_ptr<void> state_;
    uint64_t id_ = 0;
    Remove remove_ = nullptr;
};

}  // namespace engine
