/*
 * Builds the list of analytics sinks for a run from the build kind and the analytics file setting,
 * and returns ownership to the caller.
 */
#include "analytics/AnalyticsImplFactory.h"

#include "analytics/EditorDebugImpl.h"
#include "engine/core/Engine.h"

std::vector<std::unique_ptr<BaseAnalyticsImpl>> AnalyticsImplFactory::GetImpls(
    engine::Engine& engine, const FileAnalyticsImpl::StandardParameters& standardParameters) {
    std::vector<std::unique_ptr<BaseAnalyticsImpl>> impls;
    const engine::Application& application = engine.application();
    if (application.isDevelopmentBuild()) {
        impls.push_back(std::make_unique<EditorDebugImpl>(engine.log()));
    }
    if (!application.analyticsFile().empty()) {
        impls.push_back(std::make_unique<FileAnalyticsImpl>(application.analyticsFile(),
                                                            engine.log(), standardParameters));
    }
    // Init runs here because a sink must have it before its first report; callers must not repeat
    // it.
    for (const auto& impl : impls) {
        impl->Init();
    }
    return impls;
}
