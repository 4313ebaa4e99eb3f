#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/RunOptions.h"
#include "engine/core/Application.h"
#include "engine/core/CrashReport.h"

// The application and device facts of a desktop run: the version, the system's name and
// description, the machine, the data folder and the last crash report; a development build
// when the build was configured with BELLHOP_DEVELOPMENT (the test and benchmark builds) or
// the run was started with --dev; the analytics file of --analytics.
class DesktopFacts {
public:
    static constexpr const char* packageIdentifier = "bellhop";

    static engine::Application::Facts Make(const RunOptions& options,
                                           const std::filesystem::path& dataFolder,
                                           std::optional<engine::CrashReport> lastCrashReport);
    // Whether this executable was built as a development build.
    static bool BuiltForDevelopment();
    // Whether a run with these options is a development build's (a replay's is its
    // recording's).
    static bool DevelopmentRun(const RunOptions& options);
    // The game's version, "0.1.0".
    static std::string Version();
};
