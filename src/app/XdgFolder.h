#pragma once

#include <filesystem>
#include <optional>

// A user folder by the XDG rules: the variable's folder when it names an absolute one
// (relative ones are ignored, as the rules ask), else `underHome` inside $HOME; each with
// "bellhop" at the end.
class XdgFolder {
public:
    // From the variable's value and $HOME's (null when unset); none when neither names an
    // absolute folder.
    static std::optional<std::filesystem::path> Find(const char* variable, const char* home,
                                                     const std::filesystem::path& underHome);
};
