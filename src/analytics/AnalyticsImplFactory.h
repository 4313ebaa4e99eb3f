#pragma once

#include <memory>
#include <vector>

#include "analytics/FileAnalyticsImpl.h"

class BaseAnalyticsImpl;

namespace engine {
class Engine;
}

// The sinks a run reports to, each already initialised: in a development build the log
// sink; when the platform names an analytics file (`--analytics FILE`), the file sink,
// whatever the build. A player's build without a file has none: reports are dropped.
class AnalyticsImplFactory {
public:
    static std::vector<std::unique_ptr<BaseAnalyticsImpl>> GetImpls(
        engine::Engine& engine, const FileAnalyticsImpl::StandardParameters& standardParameters);
};
