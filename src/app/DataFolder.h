#pragma once

#include <filesystem>
#include <optional>

// The user's data folder, where the settings and the game's files go unless the command
// line names another: "$XDG_DATA_HOME/bellhop", else "$HOME/.local/share/bellhop".
class DataFolder {
public:
    // From the process environment; none when neither variable gives an absolute folder.
    static std::optional<std::filesystem::path> Default();
    // From the two variables' values (null when unset).
    static std::optional<std::filesystem::path> Default(const char* xdgDataHome, const char* home);
};
