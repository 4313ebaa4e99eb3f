#pragma once

#include <filesystem>
#include <fstream>
#include <functional>

#include "analytics/BaseAnalyticsImpl.h"

namespace engine {
class Log;
class JsonWriter;
}  // namespace engine

// A sink that appends every report to a file as one JSON object per line, so that a run's
// funnel can be read (or grepped) afterwards:
//
//     {"type":"event","name":"firstTimeStart","timestamp":"2024-05-01 09:30:00.125",
//      "sessionId":"…","userId":"…"}
//     {"type":"userData","name":"sessionsPlayed","timestamp":"…","sessionId":"…",
//      "userId":"…","value":3}
//
// An event line holds the event's own parameters in order (the standard three first); a
// property line holds the standard parameters of the moment it was reported, then its
// value. Each line is flushed as it is written, so a run that is killed keeps its lines.
// A file that cannot be opened is reported once on the log, and the sink then drops its
// reports.
class FileAnalyticsImpl : public BaseAnalyticsImpl {
public:
    using StandardParameters = std::function<std::vector<AnalyticsParameter>()>;

    FileAnalyticsImpl(std::filesystem::path file, engine::Log& log,
                      StandardParameters standardParameters);

    const std::filesystem::path& file() const { return file_; }

    void Init() override;
    void LogUserData(std::string_view name, const AnalyticsParameter::Value& value) override;
    void LogEvent(std::string_view name,
                  const std::vector<AnalyticsParameter>& parameters) override;

private:
    static void Write(engine::JsonWriter& writer, const AnalyticsParameter& parameter);
    void WriteLine(const engine::JsonWriter& writer);

    std::filesystem::path file_;
    engine::Log& log_;
    StandardParameters standardParameters_;
    std::ofstream out_;
};
