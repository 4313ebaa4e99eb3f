/*
 * Looks for a font file by walking a list of folders for each accepted face in turn. Find drives
 * the search through FaceIn and, when nothing turns up, builds one error line from the same two
 * lists. DefaultFolders supplies the list when the caller has none, built from the environment on
 * each call.
 */
#include "platform/sdl/FontLocator.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

namespace {

// File system errors count as "not found", so a missing or unreadable folder lets Find go on to
// the next one.
std::optional<std::filesystem::path> FaceIn(const std::filesystem::path& folder,
                                            std::string_view face) {
    std::error_code error;
    std::filesystem::path direct = folder / face;
    // Trying the direct path first avoids walking the whole tree when the face lies right in the
    // folder.
    if (std::filesystem::is_regular_file(direct, error)) {
        return direct;
    }
    if (!std::filesystem::is_directory(folder, error)) {
        return std::nullopt;
    }
    auto options = std::filesystem::directory_options::skip_permission_denied;
    for (std::filesystem::recursive_directory_iterator it(folder, options, error), end;
         !error && it != end; it.increment(error)) {
        if (it->path().filename() == face && it->is_regular_file(error)) {
            return it->path();
        }
    }
    return std::nullopt;
}

void AddFrom(std::vector<std::filesystem::path>& folders, const char* value, const char* suffix) {
    // An unset, empty or relative value adds no folder; "/home/u" with ".fonts" gives
    // "/home/u/.fonts".
    if (value != nullptr && *value == '/') {
        folders.push_back(std::filesystem::path(value) / suffix);
    }
}

}  // namespace

const std::vector<std::string_view>& FontLocator::FaceFiles() {
    static const std::vector<std::string_view> faces = {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"};
    return faces;
}

std::vector<std::filesystem::path> FontLocator::DefaultFolders() {
    std::vector<std::filesystem::path> folders;
    AddFrom(folders, std::getenv("XDG_DATA_HOME"), "fonts");
    AddFrom(folders, std::getenv("HOME"), ".local/share/fonts");
    AddFrom(folders, std::getenv("HOME"), ".fonts");
    // The narrow folders come before "/usr/share/fonts", which contains them, so a direct hit
    // there spares the longer walk.
    for (const char* system :
         {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
          "/usr/share/fonts", "/usr/local/share/fonts"}) {
        folders.emplace_back(system);
    }
    return folders;
}

engine::Result<std::filesystem::path> FontLocator::Find(
    const std::vector<std::filesystem::path>& folders) {
    // Faces are the outer loop, so a bold face in the last folder wins over a book face in the
    // first.
    for (std::string_view face : FaceFiles()) {
        for (const std::filesystem::path& folder : folders) {
            if (std::optional<std::filesystem::path> found = FaceIn(folder, face)) {
                return *found;
            }
        }
    }
    std::string faces;
    for (std::string_view face : FaceFiles()) {
        faces += (faces.empty() ? "" : " or ") + std::string(face);
    }
    std::string searched;
    for (const std::filesystem::path& folder : folders) {
        searched += (searched.empty() ? "" : ", ") + folder.string();
    }
    return engine::Result<std::filesystem::path>::Failure(
        "no DejaVu font: looked for " + faces + " in " +
        (searched.empty() ? std::string("no folder") : searched) +
        " (install the fonts-dejavu-core package)");
}
