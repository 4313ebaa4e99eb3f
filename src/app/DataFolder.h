#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/SettingsBackend.h"

// The user's data folder, where the settings and the game's files go unless the command
// line names another: "$XDG_DATA_HOME/bellhop", else "$HOME/.local/share/bellhop".
class DataFolder {
public:
    // The desktop's settings backend: SQLite in `given`, else in the default folder; null
    // with one line in `error` when there is no folder or it cannot be opened.
    static std::unique_ptr<engine::SettingsBackend> OpenSettings(
        const std::optional<std::filesystem::path>& given, engine::Log& log, std::string& error);
    // From the process environment; none when neither variable gives an absolute folder.
    static std::optional<std::filesystem::path> Default();
    // From the two variables' values (null when unset).
    static std::optional<std::filesystem::path> Default(const char* xdgDataHome, const char* home);
};
