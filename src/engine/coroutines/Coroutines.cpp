/*
 * Runs coroutines through heap-allocated records, so references to a record survive the list
 * growing when a resumed coroutine starts another. Start runs the body to its first wait, each
 * wait is written into the record, and the two resume passes pick up records whose wait is over.
 * Stopping only sets a flag; the frame lives on until Collect or the destructor destroys it.
 */
#include "engine/coroutines/Coroutines.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Frame times are sums of floats: a wait of exactly N frames must not slip to N + 1.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Coroutines::~Coroutines() {
    for (auto& r : records_) {
        if (r->root) {
            r->root.destroy();
        }
    }
}

CoroutineHandle Coroutines::Start(Task task, Component* owner) {
    Task::Handle root = task.Release();
    if (!root) {
        // An empty task gives a default handle, which counts as done.
        return {};
    }
    auto record = std::make_unique<CoroutineRecord>();
    record->id = ++nextId_;
    record->scheduler = this;
    record->root = root;
    record->resumePoint = root;
    record->owner = owner;
    record->ownerObject = owner != nullptr ? &owner->gameObject() : nullptr;
    // The promise needs its record before the first resume, because the awaitables reach the
    // scheduler through it.
    root.promise().record = record.get();
    CoroutineRecord& r = *record;
    records_.push_back(std::move(record));
    Resume(r);
    return {r.id, this};
}

CoroutineRecord* Coroutines::Find(uint64_t id) const {
    for (const auto& r : records_) {
        if (r->id == id) {
            return r.get();
        }
    }
    return nullptr;
}

bool Coroutines::IsDone(uint64_t id) const {
    const CoroutineRecord* r = Find(id);
    // A record that is gone was collected after it ended, so an unknown id counts as done. Ids
    // start at 1, so id 0 does too.
    return r == nullptr || r->done || r->stopped;
}

size_t Coroutines::RunningCount() const {
    size_t n = 0;
    for (const auto& r : records_) {
        n += (r->done || r->stopped) ? 0 : 1;
    }
    return n;
}

void Coroutines::Stop(CoroutineHandle handle) {
    if (CoroutineRecord* r = Find(handle.id)) {
        // A coroutine that stops itself still runs on to its next suspension; after that Resume
        // refuses it.
        r->stopped = true;
    }
}

void Coroutines::StopAllOf(const Component& owner) {
    for (auto& r : records_) {
        if (r->owner == &owner) {
            r->stopped = true;
        }
    }
}

void Coroutines::StopAllOnObject(const GameObject& object) {
    for (auto& r : records_) {
        if (r->ownerObject == &object) {
            r->stopped = true;
        }
    }
}

void Coroutines::SetWait(CoroutineRecord& record, CoroutineWait wait, double seconds,
                         const std::function<bool()>* predicate) {
    record.wait = wait;
    // The stamps taken here let Ready and ResumeEndOfFrame tell a wait made in the current frame
    // or pass from an older one. The predicate is borrowed, so it must outlive the wait.
    record.waitFrame = time_.frameCount();
    record.resumeAt = time_.timePrecise() + seconds;
    record.endOfFramePass = endOfFramePass_;
    record.predicate = predicate;
}

void Coroutines::AwaitOther(CoroutineRecord& record, uint64_t otherId) {
    SetWait(record, CoroutineWait::Other, 0.0, nullptr);
    record.awaitedId = otherId;
}

void Coroutines::ReportException(CoroutineRecord& record, const char* what) {
    // When a nested sequence throws, the record ends up stopped but not done, so waiters go on at
    // the next ResumeAfterUpdate instead of at once.
    record.stopped = true;
    log_.Exception(std::string("Exception in a coroutine: ") + what);
}

bool Coroutines::Ready(const CoroutineRecord& r) const {
    if (r.done || r.stopped || r.running) {
        return false;
    }
    int64_t frame = time_.frameCount();
    switch (r.wait) {
        case CoroutineWait::Seconds:
            // Even a wait of 0 seconds lasts until a later frame. The tolerance lets a wait due at
            // 1.0 end when the summed time is 0.9999995.
            return r.waitFrame < frame && time_.timePrecise() + kTimeEpsilon >= r.resumeAt;
        case CoroutineWait::NextFrame:
            return r.waitFrame < frame;
        case CoroutineWait::Until:
            return r.waitFrame < frame && (*r.predicate)();
        case CoroutineWait::Other:
            // There is no frame check here: a wait for a coroutine that has already ended may
            // finish in the same frame.
            return IsDone(r.awaitedId);
        case CoroutineWait::EndOfFrame:
        case CoroutineWait::None:
            return false;
    }
    return false;
}

void Coroutines::Resume(CoroutineRecord& record) {
    if (record.done || record.stopped || record.running) {
        return;
    }
    // Cleared before resuming, since the body sets its next wait during the call; clearing it
    // afterwards would lose that wait.
    record.wait = CoroutineWait::None;
    record.running = true;
    ++resuming_;
    record.resumePoint.resume();
    --resuming_;
    record.running = false;
    if (!record.done) {
        return;
    }
    // Whoever waits for this sequence goes on at once, in the same frame.
    for (size_t i = 0; i < records_.size(); ++i) {
        // Indexing and rereading the size matter, as a resumed waiter may start coroutines and
        // reallocate the list.
        CoroutineRecord& w = *records_[i];
        if (w.wait == CoroutineWait::Other && w.awaitedId == record.id) {
            Resume(w);
        }
    }
}

void Coroutines::ResumeAfterUpdate() {
    // Coroutines started during this pass lie beyond the count and are left for the next one; they
    // have already run to their first wait.
    size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        CoroutineRecord& r = *records_[i];
        if (Ready(r)) {
            Resume(r);
        }
    }
}

void Coroutines::ResumeEndOfFrame() {
    // Raising the number first separates old waits from new. In pass 5, waits stamped 4 resume,
    // while a coroutine that waits again is stamped 5 and stays until pass 6.
    ++endOfFramePass_;
    size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        CoroutineRecord& r = *records_[i];
        if (r.wait == CoroutineWait::EndOfFrame && r.endOfFramePass < endOfFramePass_ && !r.done &&
            !r.stopped) {
            Resume(r);
        }
    }
}

void Coroutines::Collect() {
    // A coroutine is on the call stack, and callers still hold references to its record, so
    // nothing may be freed now.
    if (resuming_ > 0) {
        return;
    }
    // Destroying a frame may stop other coroutines (locals' destructors), so erase in two
    // steps; those wait for the next collection. The list is a member so that a warm
    // collection allocates nothing.
    if (collecting_) {
        return;
    }
    collecting_ = true;
    dead_.clear();
    std::erase_if(records_, [this](const std::unique_ptr<CoroutineRecord>& r) {
        if ((r->done || r->stopped) && !r->running) {
            dead_.push_back(r->root);
            return true;
        }
        return false;
    });
    for (Task::Handle h : dead_) {
        h.destroy();
    }
    dead_.clear();
    collecting_ = false;
}

}  // namespace engine
