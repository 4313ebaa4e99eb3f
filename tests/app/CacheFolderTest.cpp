/*
 * Checks the choice of the cache folder: one inside a given data folder comes first, then the XDG
 * cache folder, then .cache under the home folder, and without a usable path there is none.
 */
#include "app/CacheFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(CacheFolderTest, TheUsersCacheFolderOrTheOneBesideAGivenDataFolder) {
    using Path = std::filesystem::path;
    struct Case {
        std::optional<Path> dataDir;
        // Null stands for an unset variable and "" for one set to nothing; both fall through to
        // the home folder.
        const char* xdgCacheHome;
        const char* home;
        std::optional<Path> expected;
    };
    const Case cases[] = {
        {std::nullopt, "/var/cache/ann", "/home/ann", Path("/var/cache/ann/bellhop")},
        {std::nullopt, nullptr, "/home/ann", Path("/home/ann/.cache/bellhop")},
        {std::nullopt, "", "/home/ann", Path("/home/ann/.cache/bellhop")},
        // Relative folders are ignored, as the XDG rules ask.
        {std::nullopt, "cache", "/home/ann", Path("/home/ann/.cache/bellhop")},
        {std::nullopt, nullptr, "home", std::nullopt},
        {std::nullopt, nullptr, nullptr, std::nullopt},
        {Path("/tmp/run1"), "/var/cache/ann", "/home/ann", Path("/tmp/run1/cache")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.home != nullptr ? c.home : "(no home)");
        EXPECT_EQ(CacheFolder::For(c.dataDir, c.xdgCacheHome, c.home), c.expected);
    }
}

}  // namespace
