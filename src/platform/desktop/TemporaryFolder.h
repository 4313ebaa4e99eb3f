#pragma once

#include <filesystem>
#include <memory>
#include <string>

// A folder of its own in the system's temporary folder, made empty and removed with all it
// holds when this goes away: where a replay keeps the data it plays from.
class TemporaryFolder {
    struct Made {};

public:
    // Null with one line in `error` when none can be made.
    static std::unique_ptr<TemporaryFolder> Make(const std::string& prefix, std::string& error);
    TemporaryFolder(Made, std::filesystem::path path) : path_(std::move(path)) {}
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
