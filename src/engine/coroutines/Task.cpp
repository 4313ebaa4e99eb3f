/*
 * Links coroutine frames to the scheduler. A nested Task shares the record of the sequence
 * awaiting it, and the record's resume point moves to the inner frame on entry and back to the
 * outer one at the end. The awaitables store what they wait for in that record, so they work only
 * in a coroutine begun by Coroutines::Start or nested in one.
 */
#include "engine/coroutines/Task.h"

#include <exception>

#include "engine/coroutines/Coroutines.h"

namespace engine {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> done) const noexcept {
    promise_type& p = done.promise();
    bool stopped = p.record != nullptr && p.record->stopped;
    // A nested sequence hands control straight back to its awaiter. If it was stopped, control
    // returns to the scheduler instead and the outer frame stays suspended until it is destroyed.
    if (p.continuation && !stopped) {
        p.record->resumePoint = p.continuation;
        return p.continuation;
    }
    // Only the outermost frame has no continuation, so the end of an inner one does not finish the
    // record.
    if (p.record != nullptr && !p.continuation) {
        p.record->done = true;
    }
    return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
    if (record == nullptr) {
        return;
    }
    try {
        // Rethrows the current exception just to sort it by type. It goes no further: an awaiting
        // sequence cannot catch what a nested one threw.
        throw;
    } catch (const std::exception& e) {
        record->scheduler->ReportException(*record, e.what());
    } catch (...) {
        record->scheduler->ReportException(*record, "unknown exception");
    }
}

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Task::~Task() {
    if (handle_) {
        handle_.destroy();
    }
}

std::coroutine_handle<> Task::await_suspend(std::coroutine_handle<promise_type> awaiting) {
    CoroutineRecord* record = awaiting.promise().record;
    handle_.promise().record = record;
    handle_.promise().continuation = awaiting;
    if (record != nullptr) {
        // Waits made inside the nested sequence must resume its frame, not the one awaiting it.
        record->resumePoint = handle_;
        record->wait = CoroutineWait::None;
    }
    // Returning the handle starts the nested sequence at once, without a trip through the
    // scheduler.
    return handle_;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Task::promise_type> h) const {
    CoroutineRecord* r = h.promise().record;
    r->scheduler->SetWait(*r, CoroutineWait::Seconds, seconds, nullptr);
}

void NextFrame::await_suspend(std::coroutine_handle<Task::promise_type> h) const {
    CoroutineRecord* r = h.promise().record;
    r->scheduler->SetWait(*r, CoroutineWait::NextFrame, 0.0, nullptr);
}

void EndOfFrame::await_suspend(std::coroutine_handle<Task::promise_type> h) const {
    CoroutineRecord* r = h.promise().record;
    r->scheduler->SetWait(*r, CoroutineWait::EndOfFrame, 0.0, nullptr);
}

void WaitUntil::await_suspend(std::coroutine_handle<Task::promise_type> h) const {
    CoroutineRecord* r = h.promise().record;
    // Passes the address of the awaiter's own member, which stays valid because the awaiter
    // outlives the suspension.
    r->scheduler->SetWait(*r, CoroutineWait::Until, 0.0, &predicate);
}

bool CoroutineHandle::Done() const {
    return scheduler == nullptr || scheduler->IsDone(id);
}

void CoroutineHandle::await_suspend(std::coroutine_handle<Task::promise_type> awaiting) const {
    CoroutineRecord* r = awaiting.promise().record;
    r->scheduler->AwaitOther(*r, id);
}

}  // namespace engine
