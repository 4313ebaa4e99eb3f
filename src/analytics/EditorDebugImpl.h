#pragma once

#include "analytics/BaseAnalyticsImpl.h"

namespace engine {
class Log;
}

// The development builds' sink: every report becomes lines of the engine's log, marked in
// cyan for a log viewer that reads the colour tags.
class EditorDebugImpl : public BaseAnalyticsImpl {
public:
    explicit EditorDebugImpl(engine::Log& log) : log_(log) {}

    void Init() override;
    void LogUserData(std::string_view name, const AnalyticsParameter::Value& value) override;
    void LogEvent(std::string_view name,
                  const std::vector<AnalyticsParameter>& parameters) override;

private:
    engine::Log& log_;
};
