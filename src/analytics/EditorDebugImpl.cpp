/*
 * Writes each report to the engine's log as it arrives, using AnalyticsParameter::Text for the
 * values and keeping no state of its own.
 */
#include "analytics/EditorDebugImpl.h"

#include <string>

#include "engine/core/Log.h"

void EditorDebugImpl::Init() {
    log_.Info("<color=cyan> Analytics.Init</color>");
}

void EditorDebugImpl::LogUserData(std::string_view name, const AnalyticsParameter::Value& value) {
    log_.Info("<color=cyan> Analytics.LogUserData >> " + std::string(name) + " : " +
              AnalyticsParameter::Text(value) + "</color>");
}

void EditorDebugImpl::LogEvent(std::string_view name,
                               const std::vector<AnalyticsParameter>& parameters) {
    log_.Info("<color=cyan> Analytics.LogEvent >> " + std::string(name) + "</color>");
    // Each parameter gets its own line after the name, so an event with three parameters takes
    // four lines.
    for (const AnalyticsParameter& parameter : parameters) {
        log_.Info("<color=cyan> Analytics.LogEvent Parameter >> " + parameter.key + " : " +
                  AnalyticsParameter::Text(parameter.value) + "</color>");
    }
}
