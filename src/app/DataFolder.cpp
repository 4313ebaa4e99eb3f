/*
 * Settles where a run's data lives and opens the settings there. The environment is read only when
 * no folder was given, and the rule itself takes plain values, so it can be applied without
 * changing the process environment.
 */
#include "app/DataFolder.h"

#include <cstdlib>

#include "app/XdgFolder.h"
#include "platform/desktop/SqliteSettingsBackend.h"

std::optional<std::filesystem::path> DataFolder::Default() {
    return Default(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::optional<std::filesystem::path> DataFolder::Default(const char* xdgDataHome,
                                                         const char* home) {
    return XdgFolder::Find(xdgDataHome, home, std::filesystem::path(".local") / "share");
}

std::optional<std::filesystem::path> DataFolder::Choose(
    const std::optional<std::filesystem::path>& given, std::string& error) {
    std::optional<std::filesystem::path> folder = given ? given : Default();
    // The error text is written only on failure; on success it keeps whatever the caller had in
    // it.
    if (!folder) {
        error = "no data folder: give --data-dir, or set XDG_DATA_HOME or HOME";
    }
    return folder;
}

std::unique_ptr<engine::SettingsBackend> DataFolder::OpenSettings(
    const std::filesystem::path& folder, engine::Log& log, std::string& error) {
    return engine::SqliteSettingsBackend::Open(folder, log, error);
}
