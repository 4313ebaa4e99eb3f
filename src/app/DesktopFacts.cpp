/*
 * Gathers what the application reports about itself and its machine. Make fills one Facts record
 * from build-time macros, the run options, the uname system call and the distribution's release
 * file. Where the system gives no answer it falls back to plainer texts, so the platform, device
 * and operating system fields are filled either way.
 */
#include "app/DesktopFacts.h"

#include <sys/utsname.h>

#include <fstream>
#include <string>
#include <system_error>
#include <utility>

namespace {

// The distribution's name as /etc/os-release gives it, or empty.
std::string DistributionName() {
    std::ifstream release("/etc/os-release");
    std::string line;
    const std::string key = "PRETTY_NAME=";
    // If the file can't be opened, the first read fails and the result is empty.
    while (std::getline(release, line)) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (line.rfind(key, 0) != 0) {
            continue;
        }
        std::string value = line.substr(key.size());
        // The size test keeps a lone quote from counting as both ends, which would make the length
        // below wrap around.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        return value;
    }
    return {};
}

}  // namespace

bool DesktopFacts::BuiltForDevelopment() {
    return BELLHOP_DEVELOPMENT_BUILD != 0;
}

bool DesktopFacts::DevelopmentRun(const RunOptions& options) {
    // A value already set in the options wins, even false over --dev; only without one do the
    // build and the flag decide.
    return options.developmentBuild.value_or(BuiltForDevelopment() || options.dev);
}

std::string DesktopFacts::Version() {
    return BELLHOP_VERSION;
}

engine::Application::Facts DesktopFacts::Make(const RunOptions& options,
                                              const std::filesystem::path& dataFolder,
                                              std::optional<engine::CrashReport> lastCrashReport) {
    engine::Application::Facts facts;
    facts.version = Version();
    facts.identifier = packageIdentifier;
    facts.developmentBuild = DevelopmentRun(options);
    facts.dataFolder = dataFolder;
    facts.lastCrashReport = std::move(lastCrashReport);
    utsname system{};
    if (uname(&system) == 0) {
        facts.platform = system.sysname;
        facts.deviceModel = std::string("Desktop (") + system.machine + ")";
        std::string distribution = DistributionName();
        std::string kernel = std::string(system.sysname) + " " + system.release;
        // With a distribution name the text reads "name, system release", otherwise just "system
        // release".
        facts.operatingSystem = distribution.empty() ? kernel : distribution + ", " + kernel;
    } else {
        facts.platform = "Linux";
        facts.deviceModel = "Desktop";
        facts.operatingSystem = "Linux";
    }
    if (options.analytics) {
        std::error_code ignored;
        // The error_code overload reports failure by an empty path instead of throwing, and the
        // path is then kept as given.
        std::filesystem::path absolute = std::filesystem::absolute(*options.analytics, ignored);
        facts.analyticsFile = absolute.empty() ? *options.analytics : absolute;
    }
    return facts;
}
