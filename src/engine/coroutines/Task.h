#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Coroutines;
struct CoroutineRecord;

// A timed sequence written as a C++20 coroutine returning `Task`. It does nothing until
// started (`Component::StartCoroutine`), then runs up to its first wait at once. Inside:
//   co_await WaitForSeconds{t};   // game seconds: stands still at time scale 0
//   co_await NextFrame{};         // after every Update of the next frame
//   co_await EndOfFrame{};        // after this frame is drawn
//   co_await WaitUntil{pred};     // checked after Update, from the next frame on
//   co_await otherHandle;         // until another started coroutine ends
//   co_await SomeTask();          // runs a nested sequence to its end
class Task {
public:
    struct promise_type {
        CoroutineRecord* record = nullptr;
        // The coroutine to continue when this one ends (nested sequences).
        std::coroutine_handle<> continuation;

        Task get_return_object() {
            ++framesMade_;
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(
                std::coroutine_handle<promise_type> done) const noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    // Hands the coroutine frame over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // Coroutine frames made so far in this process, nested sequences included: each one is
    // a heap allocation, so benchmarks that count allocations tell frames that make one
    // apart by this.
    static uint64_t FramesMade() { return framesMade_; }

    // Awaiting a Task runs it as a nested sequence of the awaiting coroutine.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting);
    void await_resume() const noexcept {}

private:
    static inline uint64_t framesMade_ = 0;
    Handle handle_ = nullptr;
};

// Waits this many seconds of scaled game time.
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Waits until after every Update of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Waits until this frame has been drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Waits until the predicate holds, checked once per frame after Update.
//
// g++ 12 destroys temporaries made inside a co_await operand twice (the awaited object itself
// is fine). This constructor keeps the member from being one of them, but a lambda with
// owning captures (a handle, a shared_ptr, a string) is still such a temporary: name the
// awaiter first.
//   engine::WaitUntil tweenDone{[move] { return !move.IsActive(); }};
//   co_await tweenDone;
struct WaitUntil {
    template <typename Predicate>
    explicit WaitUntil(Predicate&& p) : predicate(std::forward<Predicate>(p)) {}

    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
