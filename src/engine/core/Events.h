#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine {

// Multicast notification. Raising with no subscriber does nothing; subscribing or
// unsubscribing from inside a handler is safe: a handler added while raising is first
// called on the next raise, a handler removed while raising is not called again.
// Subscriptions may outlive the event; they then do nothing when reset.
template <typename... Args>
class Events {
public:
    using Handler = std::function<void(Args...)>;

    // Room for one handler from the start: the usual single listener that subscribes on
    // being switched on (later, in a frame that should not allocate) finds it ready.
    Events() : state_(std::make_shared<State>()) { state_->slots.reserve(1); }
    Events(const Events&) = delete;
    Events& operator=(const Events&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        uint64_t id = ++state_->nextId;
        state_->slots.push_back(Slot{id, std::move(handler)});
        return Subscription(std::weak_ptr<void>(state_), id, &State::RemoveFrom);
    }

    void Raise(Args... args) {
        // Keep the state alive even if a handler destroys the owner of this event.
        std::shared_ptr<State> state = state_;
        ++state->raising;
        size_t count = state->slots.size();
        for (size_t i = 0; i < count && i < state->slots.size(); ++i) {
            if (state->slots[i].handler) {
                state->slots[i].handler(args...);
            }
        }
        if (--state->raising == 0 && state->pendingRemovals) {
            state->Compact();
        }
    }

    size_t SubscriberCount() const {
        size_t n = 0;
        for (const Slot& s : state_->slots) {
            n += s.handler ? 1 : 0;
        }
        return n;
    }

private:
    struct Slot {
        uint64_t id;
        Handler handler;
    };
    struct State {
        std::vector<Slot> slots;
        uint64_t nextId = 0;
        int raising = 0;
        bool pendingRemovals = false;

        static void RemoveFrom(void* state, uint64_t id) { static_cast<State*>(state)->Remove(id); }
        void Remove(uint64_t id) {
            for (Slot& s : slots) {
                if (s.id == id) {
                    s.handler = nullptr;
                    pendingRemovals = true;
                }
            }
            if (raising == 0) {
                Compact();
            }
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return !s.handler; });
            pendingRemovals = false;
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
