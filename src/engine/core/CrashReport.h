#pragma once

#include <chrono>
#include <string>

namespace engine {

// What the platform kept of a run that ended without a clean exit: when that run started
// and, when the game saw it coming, the exception that ended it with its stack trace.
struct CrashReport {
    std::chrono::system_clock::time_point time;
    std::string text;
};

}  // namespace engine
