#pragma once

#include <coroutine>
#include <cstdint>

#include "engine/coroutines/Task.h"

namespace engine {

class Coroutines;

// Names one started coroutine. Awaiting it inside another coroutine waits for its end;
// a handle of a finished or stopped coroutine is simply done.
struct CoroutineHandle {
    uint64_t id = 0;
    Coroutines* scheduler = nullptr;

    bool valid() const { return id != 0; }
    bool Done() const;

    bool await_ready() const noexcept { return Done(); }
    void await_suspend(std::coroutine_handle<Task::promise_type> awaiting) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
