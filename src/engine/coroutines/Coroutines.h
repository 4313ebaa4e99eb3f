#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/coroutines/CoroutineHandle.h"
#include "engine/coroutines/Task.h"

namespace engine {

class Component;
class GameObject;
class Log;
class Time;

enum class CoroutineWait { None, Seconds, NextFrame, EndOfFrame, Until, Other };

// One started coroutine: its frame, its owner and what it waits for.
struct CoroutineRecord {
    uint64_t id = 0;
    Coroutines* scheduler = nullptr;
    Task::Handle root = nullptr;
    // The innermost frame of the sequence, resumed when the wait is over.
    std::coroutine_handle<> resumePoint = nullptr;
    Component* owner = nullptr;
    GameObject* ownerObject = nullptr;
    CoroutineWait wait = CoroutineWait::None;
    double resumeAt = 0.0;
    int64_t waitFrame = 0;
    uint64_t endOfFramePass = 0;
    const std::function<bool()>* predicate = nullptr;
    uint64_t awaitedId = 0;
    bool running = false;
    bool done = false;
    bool stopped = false;
};

// The scheduler of timed sequences. The engine resumes waits at fixed points of the frame
// (see Engine::Step); everything runs on the main thread.
class Coroutines {
public:
    Coroutines(const Time& time, Log& log) : time_(time), log_(log) {}
    ~Coroutines();
    Coroutines(const Coroutines&) = delete;
    Coroutines& operator=(const Coroutines&) = delete;

    // Starts `task` for `owner` (may be null) and runs it to its first wait.
    CoroutineHandle Start(Task task, Component* owner);
    void Stop(CoroutineHandle handle);
    void StopAllOf(const Component& owner);
    void StopAllOnObject(const GameObject& object);
    bool IsDone(uint64_t id) const;
    size_t RunningCount() const;

    // Frame points: after Update (seconds, next frame, until) and after drawing.
    void ResumeAfterUpdate();
    void ResumeEndOfFrame();
    // Frees the frames of finished and stopped coroutines.
    void Collect();

    // Used by the awaitables.
    void SetWait(CoroutineRecord& record, CoroutineWait wait, double seconds,
                 const std::function<bool()>* predicate);
    void AwaitOther(CoroutineRecord& record, uint64_t otherId);
    void ReportException(CoroutineRecord& record, const char* what);

private:
    CoroutineRecord* Find(uint64_t id) const;
    void Resume(CoroutineRecord& record);
    bool Ready(const CoroutineRecord& record) const;

    const Time& time_;
    Log& log_;
    std::vector<std::unique_ptr<CoroutineRecord>> records_;
    std::vector<Task::Handle> dead_;
    bool collecting_ = false;
    uint64_t nextId_ = 0;
    uint64_t endOfFramePass_ = 0;
    int resuming_ = 0;
};

}  // namespace engine
