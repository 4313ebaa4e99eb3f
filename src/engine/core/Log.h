#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Events.h"

namespace engine {

enum class LogLevel { Plain, Warning, Error, Exception };

// The engine's log. Messages go to every subscriber (analytics echo, error reports, the
// headless report's error count) and, when echo is on, to standard error.
//
// An exception can come with the stack trace of where it was thrown. The engine catches
// exceptions in places that know nothing of traces (a coroutine's body); the platform,
// which can record where each exception was thrown, gives the log a trace source, and an
// exception logged without a trace takes the one of the exception being handled.
class Log {
public:
    void Info(std::string_view message) { Write(LogLevel::Plain, message); }
    void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }
    void Exception(std::string_view message, std::string_view stackTrace = {});
    void Write(LogLevel level, std::string_view message, std::string_view stackTrace = {});

    // Called with every message and its level.
    Events<LogLevel, std::string_view>& OnMessage() { return onMessage_; }
    // The same, with the message's stack trace: empty but for exceptions that have one.
    Events<LogLevel, std::string_view, std::string_view>& OnEntry() { return onEntry_; }

    // The stack trace of the exception being handled, or empty text; null for none.
    void SetStackTraceSource(std::function<std::string()> source) {
        traceSource_ = std::move(source);
    }

    void SetEcho(bool echo) { echo_ = echo; }
    // Error and exception lines written since the log was made.
    int ErrorCount() const { return errorCount_; }

    static const char* LevelName(LogLevel level);

private:
    Events<LogLevel, std::string_view> onMessage_;
    Events<LogLevel, std::string_view, std::string_view> onEntry_;
    std::function<std::string()> traceSource_;
    bool echo_ = false;
    int errorCount_ = 0;
};

}  // namespace engine
