/*
 * Keeps a small text file for as long as a run lasts, so that the next start can tell from a
 * leftover that the run before it did not exit cleanly. Begin must come first: it turns a leftover
 * marker into the last crash and only then writes this run's own. RecordFatal rewrites the marker
 * with the same start time plus the reason, and End deletes it. Read and Write share one format, a
 * "started" line in whole seconds followed by free text.
 */
#include "platform/desktop/SessionMarker.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

namespace {

constexpr std::string_view startedPrefix = "started ";

}  // namespace

SessionMarker::SessionMarker(std::filesystem::path dataFolder,
                             std::chrono::system_clock::time_point start)
    : dataFolder_(std::move(dataFolder)), start_(start) {}

SessionMarker SessionMarker::Begin(const std::filesystem::path& dataFolder, std::string& warning) {
    using namespace std::chrono;
    // Cut to whole seconds because the file holds no finer time, so the start in memory equals
    // what a later Read returns.
    SessionMarker marker(dataFolder, floor<seconds>(system_clock::now()));
    std::filesystem::path running = dataFolder / markerFile;
    std::filesystem::path lastCrash = dataFolder / lastCrashFile;
    std::error_code error;
    if (std::filesystem::exists(running, error)) {
        // The old marker has to be read before the Write to `running` further down replaces it.
        if (std::optional<engine::CrashReport> crashed = Read(running)) {
            if (std::optional<std::string> failed = Write(lastCrash, *crashed)) {
                warning = *failed;
            }
            marker.lastCrash_ = std::move(crashed);
        } else {
            warning = "the session marker " + running.string() + " is unreadable; it is replaced";
        }
    }
    // Reached with no crash taken from the marker, so an older report, if there is one, still
    // stands.
    if (!marker.lastCrash_ && std::filesystem::exists(lastCrash, error)) {
        marker.lastCrash_ = Read(lastCrash);
    }
    if (std::optional<std::string> failed = Write(running, {marker.start_, ""})) {
        warning = *failed;
    }
    return marker;
}

void SessionMarker::RecordFatal(std::string_view text) {
    Write(dataFolder_ / markerFile, {start_, std::string(text)});
}

void SessionMarker::End() {
    std::error_code ignored;
    std::filesystem::remove(dataFolder_ / markerFile, ignored);
}

std::optional<engine::CrashReport> SessionMarker::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string firstLine;
    // rfind with position 0 matches only at the start of the line, so it is a prefix test.
    if (!in || !std::getline(in, firstLine) || firstLine.rfind(startedPrefix, 0) != 0) {
        return std::nullopt;
    }
    std::string_view digits = std::string_view(firstLine).substr(startedPrefix.size());
    long long seconds = 0;
    auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    // The number must fill the rest of the line: "started 17" gives 17, while "started 17x" and
    // "started " are refused.
    if (failed != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    std::ostringstream rest;
    rest << in.rdbuf();
    return engine::CrashReport{std::chrono::system_clock::time_point(std::chrono::seconds(seconds)),
                               rest.str()};
}

std::optional<std::string> SessionMarker::Write(const std::filesystem::path& file,
                                                const engine::CrashReport& report) {
    // The text goes to a ".writing" file that is then renamed over the real one, so a write that
    // fails halfway leaves the earlier file as it was.
    std::filesystem::path temporary = file;
    temporary += ".writing";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(report.time.time_since_epoch());
        out << startedPrefix << seconds.count() << '\n' << report.text;
        // Closing flushes the buffered text, so a full disk may show only here; the stream is
        // checked afterwards for that reason.
        out.close();
        if (!out) {
            return "cannot write " + file.string();
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        return "cannot replace " + file.string() + ": " + error.message();
    }
    return std::nullopt;
}
