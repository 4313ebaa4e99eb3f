/*
 * Creates a uniquely named folder under the system's temporary folder and deletes it with its
 * contents when the owning object is destroyed.
 */
#include "platform/desktop/TemporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

std::unique_ptr<TemporaryFolder> TemporaryFolder::Make(const std::string& prefix,
                                                       std::string& error) {
    std::error_code ignored;
    std::filesystem::path base = std::filesystem::temp_directory_path(ignored);
    if (base.empty()) {
        base = "/tmp";
    }
    // mkdtemp requires the name to end in six X characters, which it replaces.
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    // A writable, null-terminated buffer is needed because the final name is written into it.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder with a name no one else has, readable by this user only.
    if (mkdtemp(name.data()) == nullptr) {
        error = "cannot make a temporary folder in " + base.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<TemporaryFolder>(Made{}, std::filesystem::path(name.data()));
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code remove_all reports failure instead of throwing a filesystem error out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
