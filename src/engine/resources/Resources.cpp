/*
 * Maps resource paths to files under the root, reads or lists them, and keeps parsed sprites and
 * audio clips. File names are built in FileOf(), which runs CheckPath() first, so a refused path
 * never reaches the disk; List() makes the same check on its folder. The sprite and clip maps are
 * filled only after a successful parse, so a failed load is tried afresh on the next call.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/resources/TextFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    // The size test must come first: with a shorter text the subtraction would wrap and substr()
    // would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string Quoted(std::string_view path) {
    return "'" + std::string(path) + "'";
}

}  // namespace

Resources::Resources(std::string assetsRoot) : root_(std::move(assetsRoot)) {
    // "assets//" becomes "assets", because FileOf() and List() add their own slash; a lone "/" is
    // kept.
    while (root_.size() > 1 && root_.back() == '/') {
        root_.pop_back();
    }
}

std::optional<std::string> Resources::CheckPath(std::string_view path) {
    if (path.empty()) {
        return "resource path '' refused: it is empty";
    }
    if (path.find('\\') != std::string_view::npos) {
        return "resource path " + Quoted(path) +
               " refused: backslashes are not separators (use '/')";
    }
    if (path.front() == '/') {
        return "resource path " + Quoted(path) + " refused: absolute paths leave the assets folder";
    }
    // Compares whole parts, so "a..b" passes and "a/../b" is refused. min() turns a missing slash
    // into the path's end, which gets the last part checked too: "a/.." yields "a", then "..",
    // then start is 5 and the loop ends.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") {
            return "resource path " + Quoted(path) + " refused: '..' leaves the assets folder";
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::string_view Resources::Stem(std::string_view path, std::string_view extension) {
    if (EndsWith(path, extension)) {
        path.remove_suffix(extension.size());
    }
    return path;
}

Result<std::string> Resources::FileOf(std::string_view path, std::string_view extension) const {
    if (auto refused = CheckPath(path)) {
        return Result<std::string>::Failure(*refused);
    }
    // Stripping before appending makes "Missions" and "Missions.csv" name the same file when the
    // extension is ".csv".
    return root_ + "/" + std::string(Stem(path, extension)) + std::string(extension);
}

bool Resources::Exists(std::string_view path, std::string_view extension) const {
    auto file = FileOf(path, extension);
    // The error_code overload makes a failed query answer false instead of throwing.
    std::error_code error;
    return file && fs::is_regular_file(file.Value(), error);
}

Result<std::string> Resources::ReadFile(std::string_view path, std::string_view extension) const {
    auto file = FileOf(path, extension);
    if (!file) {
        return file;
    }
    std::error_code error;
    // Tested before reading so that the message for a missing file names the resource path as well
    // as the file.
    if (!fs::is_regular_file(file.Value(), error)) {
        return Result<std::string>::Failure("missing file " + file.Value() + " (resource " +
                                            Quoted(path) + ")");
    }
    return TextFile::Read(file.Value(), "the asset");
}

Result<std::string> Resources::LoadText(std::string_view path) const {
    static constexpr std::string_view textExtensions[] = {".txt", ".csv", ".json"};
    // An extension in the path settles the choice: a missing "A.csv" is an error, and "A.txt" is
    // not tried in its place.
    for (std::string_view extension : textExtensions) {
        if (EndsWith(path, extension)) {
            return ReadFile(path, extension);
        }
    }
    // Exists() answers false for a refused path too, so without this check the caller would be
    // told the asset is missing rather than why the path was refused.
    if (auto refused = CheckPath(path)) {
        return Result<std::string>::Failure(*refused);
    }
    // The array's order is the priority: with both "A.txt" and "A.json" present, "A.txt" is read.
    for (std::string_view extension : textExtensions) {
        if (Exists(path, extension)) {
            return ReadFile(path, extension);
        }
    }
    return Result<std::string>::Failure("missing text asset " + Quoted(path) + " (looked for " +
                                        root_ + "/" + std::string(path) + ".txt, .csv and .json)");
}

Result<std::string> Resources::LoadRecordText(std::string_view path) const {
    return ReadFile(path, ".json");
}

Result<std::vector<std::string>> Resources::List(std::string_view folder,
                                                 std::string_view extension) const {
    // Trailing slashes go so that the joined names hold a single one; a lone "/" stays and is
    // refused as absolute.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.remove_suffix(1);
    }
    if (auto refused = CheckPath(folder)) {
        return Result<std::vector<std::string>>::Failure(*refused);
    }
    std::string directory = root_ + "/" + std::string(folder);
    std::error_code error;
    if (!fs::is_directory(directory, error)) {
        return Result<std::vector<std::string>>::Failure(
            "missing folder " + directory + " (resource folder " + Quoted(folder) + ")");
    }
    std::vector<std::string> names;
    // Opening or stepping through the folder reports trouble in `error`, which ends the loop and
    // fails the whole call below instead of returning a partial list.
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        if (EndsWith(name, extension) && it->is_regular_file(error)) {
            names.emplace_back(Stem(name, extension));
        }
    }
    if (error) {
        return Result<std::vector<std::string>>::Failure("cannot list " + directory + ": " +
                                                         error.message());
    }
    // Directory iteration has no fixed order. Sorting before the folder is prefixed gives the same
    // order, since the prefix is shared.
    std::sort(names.begin(), names.end());
    for (std::string& name : names) {
        name = std::string(folder) + "/" + name;
    }
    return names;
}

Result<const Sprite*> Resources::LoadSprite(std::string_view path) {
    // Keyed without the extension, so "A" and "A.svg" share one sprite. A cached key returns here
    // without touching the disk.
    std::string_view key = Stem(path, ".svg");
    if (auto it = sprites_.find(key); it != sprites_.end()) {
        return it->second.get();
    }
    auto text = ReadFile(path, ".svg");
    if (!text) {
        return Result<const Sprite*>::Failure(text.Error());
    }
    // Value() can be taken directly because ReadFile() has already got through FileOf() with the
    // same arguments.
    auto sprite = Sprite::FromSvg(std::string(key), FileOf(path, ".svg").Value(), text.Value());
    if (!sprite) {
        return Result<const Sprite*>::Failure(sprite.Error());
    }
    // The map owns the sprite through a pointer, so the address handed out stays the same as other
    // entries are added.
    auto& slot = sprites_[std::string(key)];
    slot = std::make_unique<Sprite>(std::move(sprite).Value());
    return slot.get();
}

Result<const AudioClip*> Resources::LoadAudioClip(std::string_view path) {
    std::string_view key = Stem(path, ".json");
    if (auto it = audioClips_.find(key); it != audioClips_.end()) {
        return it->second.get();
    }
    auto text = ReadFile(path, ".json");
    if (!text) {
        return Result<const AudioClip*>::Failure(text.Error());
    }
    // Follows the same steps as LoadSprite(), but FromJson() takes the text before the file, the
    // reverse of FromSvg().
    auto clip = AudioClip::FromJson(std::string(key), text.Value(), FileOf(path, ".json").Value());
    if (!clip) {
        return Result<const AudioClip*>::Failure(clip.Error());
    }
    auto& slot = audioClips_[std::string(key)];
    slot = std::make_unique<AudioClip>(std::move(clip).Value());
    return slot.get();
}

}  // namespace engine
