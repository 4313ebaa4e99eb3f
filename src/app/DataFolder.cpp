#include "app/DataFolder.h"

#include <cstdlib>

#include "platform/desktop/SqliteSettingsBackend.h"

namespace {

// An environment value that names an absolute folder; relative ones are ignored, as the
// XDG rules ask.
std::optional<std::filesystem::path> AbsoluteFolder(const char* value) {
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path folder(value);
    if (!folder.is_absolute()) {
        return std::nullopt;
    }
    return folder;
}

}  // namespace

std::optional<std::filesystem::path> DataFolder::Default() {
    return Default(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::optional<std::filesystem::path> DataFolder::Default(const char* xdgDataHome,
                                                         const char* home) {
    if (auto folder = AbsoluteFolder(xdgDataHome)) {
        return *folder / "bellhop";
    }
    if (auto folder = AbsoluteFolder(home)) {
        return *folder / ".local" / "share" / "bellhop";
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> DataFolder::Choose(
    const std::optional<std::filesystem::path>& given, std::string& error) {
    std::optional<std::filesystem::path> folder = given ? given : Default();
    if (!folder) {
        error = "no data folder: give --data-dir, or set XDG_DATA_HOME or HOME";
    }
    return folder;
}

std::unique_ptr<engine::SettingsBackend> DataFolder::OpenSettings(
    const std::filesystem::path& folder, engine::Log& log, std::string& error) {
    return engine::SqliteSettingsBackend::Open(folder, log, error);
}
