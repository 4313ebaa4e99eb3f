#pragma once

#include <string>
#include <string_view>

#include "engine/core/Events.h"

namespace engine {

enum class LogLevel { Plain, Warning, Error, Exception };

// The engine's log. Messages go to every subscriber (analytics echo, error reports, the
// headless report's error count) and, when echo is on, to standard error.
class Log {
public:
    void Info(std::string_view message) { Write(LogLevel::Plain, message); }
    void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }
    void Exception(std::string_view message) { Write(LogLevel::Exception, message); }
    void Write(LogLevel level, std::string_view message);

    // Called with every message and its level.
    Events<LogLevel, std::string_view>& OnMessage() { return onMessage_; }

    void SetEcho(bool echo) { echo_ = echo; }
    // Error and exception lines written since the log was made.
    int ErrorCount() const { return errorCount_; }

    static const char* LevelName(LogLevel level);

private:
    Events<LogLevel, std::string_view> onMessage_;
    bool echo_ = false;
    int errorCount_ = 0;
};

}  // namespace engine
