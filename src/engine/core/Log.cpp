/*
 * Passes messages through Write, which counts errors and exceptions, echoes when asked and then
 * raises both events; Exception first looks for a stack trace if it was given none.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void Log::Exception(std::string_view message, std::string_view stackTrace) {
    if (!stackTrace.empty() || !traceSource_) {
        Write(LogLevel::Exception, message, stackTrace);
        return;
    }
    // Kept in a local because Write takes only a view of the text.
    std::string found = traceSource_();
    Write(LogLevel::Exception, message, found);
}

void Log::Write(LogLevel level, std::string_view message, std::string_view stackTrace) {
    if (level == LogLevel::Error || level == LogLevel::Exception) {
        ++errorCount_;
    }
    if (echo_) {
        // A string_view need not end in a null character, so its length is given as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    onMessage_.Raise(level, message);
    onEntry_.Raise(level, message, stackTrace);
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Plain:
            return "log";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "log";
}

}  // namespace engine
