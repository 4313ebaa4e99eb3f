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
    // The folder the run keeps its data in: `given`, else the default one; none, with one
    // line in `error`, when there is neither.
    static std::optional<std::filesystem::path> Choose(
        const std::optional<std::filesystem::path>& given, std::string& error);
    // The desktop's settings backend: SQLite in `folder`; null with one line in `error`
    // when it cannot be opened.
    static std::unique_ptr<engine::SettingsBackend> OpenSettings(
        const std::filesystem::path& folder, engine::Log& log, std::string& error);
    // From the process environment; none when neither variable gives an absolute folder.
    static std::optional<std::filesystem::path> Default();
    // From the two variables' values (null when unset).
    static std::optional<std::filesystem::path> Default(const char* xdgDataHome, const char* home);
};
