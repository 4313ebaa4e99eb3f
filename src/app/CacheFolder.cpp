/*
 * Resolves the cache folder: a given data folder wins and gets a "cache" subfolder, otherwise
 * XdgFolder decides from the two variables, with ".cache" as the home fallback.
 */
#include "app/CacheFolder.h"

#include <cstdlib>

#include "app/XdgFolder.h"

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
    return XdgFolder::Find(xdgCacheHome, home, ".cache");
}
