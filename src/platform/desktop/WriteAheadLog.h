#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads a SQLite write-ahead log left beside a database (the "-wal" file a killed game
// leaves) the way SQLite's recovery will, to tell damage from an ordinary cut-off write.
//
// SQLite keeps the frames of the log up to the first one whose checksum or salts fail and
// drops the rest without a word. After a kill that is only the write in progress: its frames
// are the last of their generation. Damage is a broken frame (or a broken header) with a
// later commit frame of the same generation behind it: committed changes that the recovery
// would throw away.
class WriteAheadLog {
public:
    // What is damaged in the log `bytes`, or none when SQLite will keep every committed change
    // in it.
    static std::optional<std::string> FindDamage(std::string_view bytes);
    // The same for the log file `file`; none when there is no file.
    static std::optional<std::string> FindDamage(const std::filesystem::path& file);
};

}  // namespace engine
