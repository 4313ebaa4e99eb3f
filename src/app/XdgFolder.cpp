/*
 * Settles a user folder from text alone: the first absolute candidate wins, and nothing checks
 * that it exists.
 */
#include "app/XdgFolder.h"

namespace {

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

std::optional<std::filesystem::path> XdgFolder::Find(const char* variable, const char* home,
                                                     const std::filesystem::path& underHome) {
    if (auto folder = AbsoluteFolder(variable)) {
        return *folder / "bellhop";
    }
    if (auto folder = AbsoluteFolder(home)) {
        // With home "/home/u" and underHome ".cache" this gives "/home/u/.cache/bellhop"; an
        // absolute underHome would replace home altogether.
        return *folder / underHome / "bellhop";
    }
    return std::nullopt;
}
