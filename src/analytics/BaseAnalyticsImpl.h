#pragma once

#include <string_view>
#include <vector>

#include "analytics/AnalyticsParameter.h"

// Where analytics reports go: one sink per service. AnalyticsManager hands every report to
// each of its sinks in turn; a sink never changes what the others receive.
class BaseAnalyticsImpl {
public:
    virtual ~BaseAnalyticsImpl() = default;

    // Called once, before the first report.
    virtual void Init() = 0;
    // One property of the user, with its current value.
    virtual void LogUserData(std::string_view name, const AnalyticsParameter::Value& value) = 0;
    // One event; an empty list is an event without parameters.
    virtual void LogEvent(std::string_view name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
};
