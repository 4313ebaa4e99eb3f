#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/CrashReport.h"

// The desktop's crash reports. A run leaves a marker in the data folder while it runs and
// removes it when it exits cleanly; a marker found at the next start means that run was
// killed or crashed. That crash becomes the platform's last crash report, with the time its
// run started and, when the run saw its end coming (an exception that reached the frame
// loop), what ended it. The last crash report is kept until a newer crash replaces it, as
// a phone keeps its last one.
//
//     session-running.txt   started 1714555800          (this run, while it runs)
//     last-crash.txt        started 1714555800
//                           Unhandled exception: ...    (what ended it, when known)
class SessionMarker {
public:
    static constexpr std::string_view markerFile = "session-running.txt";
    static constexpr std::string_view lastCrashFile = "last-crash.txt";

    // Takes up an earlier run's marker as the last crash, then sets this run's marker.
    // `warning` says what could not be read or written, or stays empty.
    static SessionMarker Begin(const std::filesystem::path& dataFolder, std::string& warning);

    const std::optional<engine::CrashReport>& lastCrashReport() const { return lastCrash_; }

    // The run is ending on `text` (an exception and its trace): the marker keeps it, so
    // the next start's crash report tells what happened.
    void RecordFatal(std::string_view text);
    // A clean exit: the marker goes.
    void End();

private:
    SessionMarker(std::filesystem::path dataFolder, std::chrono::system_clock::time_point start);

    static std::optional<engine::CrashReport> Read(const std::filesystem::path& file);
    static std::optional<std::string> Write(const std::filesystem::path& file,
                                            const engine::CrashReport& report);

    std::filesystem::path dataFolder_;
    std::chrono::system_clock::time_point start_;
    std::optional<engine::CrashReport> lastCrash_;
};
