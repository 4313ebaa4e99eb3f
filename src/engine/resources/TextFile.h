#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// Reads a whole file into memory, for every loader that takes its input from a file (assets,
// scripts, saved files, pictures). A file that cannot be read, a folder where the file
// should be, or a read that fails half-way gives one line naming what the file is and where
// ("cannot read the input script /tmp/run: it is a folder"), never an exception.
class TextFile {
public:
    // `what` says what the file is for the message: "the input script", "the picture".
    static Result<std::string> Read(const std::filesystem::path& file, std::string_view what);
};

}  // namespace engine
