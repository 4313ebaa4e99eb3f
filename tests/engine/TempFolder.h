#pragma once

#include <filesystem>

namespace engine::test {

// A fresh folder under the system's temporary folder, named after the running test and the
// process, removed with everything in it when this goes away.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine::test
