#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Result.h"
#include "engine/render/Sprite.h"

namespace engine {

// The game's content by resource path. A resource path is relative to the assets folder,
// with '/' between folders, and names a file without its extension, which the kind of
// resource adds: ".json" for records and audio clips, ".svg" for sprites; a text asset is
// the first of ".txt", ".csv" and ".json" that exists. A path that already ends in its
// kind's extension is taken as it is. So "FloorsSO/StartingSet" is the folder
// assets/FloorsSO/StartingSet/ and "TextRawData/Missions" the file
// assets/TextRawData/Missions.csv.
//
// Paths never leave the assets folder: a path that is empty, absolute, holds a ".." part
// or a backslash is refused with an error naming it. Every failure is an error value whose
// text names the path (and the file, when there is one).
class Resources {
public:
    explicit Resources(std::string assetsRoot);

    const std::string& Root() const { return root_; }

    // Why `path` is refused, or none when it is a path inside the assets folder.
    static std::optional<std::string> CheckPath(std::string_view path);
    // The file of `path` with `extension` (".json"), whether it exists or not.
    Result<std::string> FileOf(std::string_view path, std::string_view extension) const;
    bool Exists(std::string_view path, std::string_view extension) const;

    // A text asset: the mission table, a scene layout.
    Result<std::string> LoadText(std::string_view path) const;
    // The JSON text of a record.
    Result<std::string> LoadRecordText(std::string_view path) const;
    // The resource paths of the files in `folder` (not in its subfolders) that end in
    // `extension`, sorted by name (byte order): "FloorsSO/StartingSet/Casino", ...
    Result<std::vector<std::string>> List(std::string_view folder,
                                          std::string_view extension) const;

    // Loaded once: later calls with the same path give the same object, which lives as
    // long as these Resources.
    Result<const Sprite*> LoadSprite(std::string_view path);
    Result<const AudioClip*> LoadAudioClip(std::string_view path);

private:
    // `path` without `extension` at its end.
    static std::string_view Stem(std::string_view path, std::string_view extension);
    Result<std::string> ReadFile(std::string_view path, std::string_view extension) const;

    std::string root_;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> audioClips_;
};

}  // namespace engine
