#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

// Files a run of the game writes (its report, its recording, its markers), read back for
// checks.
class RunFiles {
public:
    // The whole file as it is; empty when it cannot be read.
    static std::string Text(const std::filesystem::path& file);
    // A `--report` file without the wall time, which no two runs share.
    static nlohmann::json Report(const std::filesystem::path& file);
};
