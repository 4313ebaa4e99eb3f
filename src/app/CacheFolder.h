#pragma once

#include <filesystem>
#include <optional>

// Where the window keeps what it can make again (rasterised pictures, the renderer it
// measured): the user's cache folder, "$XDG_CACHE_HOME/bellhop", else
// "$HOME/.cache/bellhop". A run given its own data folder (--data-dir: tests, benchmarks, a
// second profile) keeps its cache inside that folder instead, so that it leaves nothing
// behind elsewhere.
class CacheFolder {
public:
    // From the process environment; none when nothing names an absolute folder.
    static std::optional<std::filesystem::path> For(
        const std::optional<std::filesystem::path>& dataDir);
    // From the data folder asked for and the two variables' values (null when unset).
    static std::optional<std::filesystem::path> For(
        const std::optional<std::filesystem::path>& dataDir, const char* xdgCacheHome,
        const char* home);
};
