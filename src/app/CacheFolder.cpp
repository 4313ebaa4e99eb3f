#include "app/CacheFolder.h"

#include <cstdlib>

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

std::optional<std::filesystem::path> CacheFolder::For(
    const std::optional<std::filesystem::path>& dataDir) {
    return For(dataDir, std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
}

std::optional<std::filesystem::path> CacheFolder::For(
    const std::optional<std::filesystem::path>& dataDir, const char* xdgCacheHome,
    const char* home) {
    if (dataDir) {
        return *dataDir / "cache";
    }
    if (auto folder = AbsoluteFolder(xdgCacheHome)) {
        return *folder / "bellhop";
    }
    if (auto folder = AbsoluteFolder(home)) {
        return *folder / ".cache" / "bellhop";
    }
    return std::nullopt;
}
