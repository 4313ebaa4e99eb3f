#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

// Finds the system's DejaVu font at run time: the bold face for the game's casual look,
// else the book face, in the font folders of the usual Linux layouts and the user's own.
class FontLocator {
public:
    // The faces looked for, best first.
    static const std::vector<std::string_view>& FaceFiles();
    // The folders searched by default, first the user's, then the system's.
    static std::vector<std::filesystem::path> DefaultFolders();

    // The first face found in the folders (each searched with its subfolders), or one line
    // naming the faces and the folders that were searched.
    static engine::Result<std::filesystem::path> Find(
        const std::vector<std::filesystem::path>& folders);
    static engine::Result<std::filesystem::path> Find() { return Find(DefaultFolders()); }
};
