#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/SettingsBackend.h"

// The saved data a recording of play starts from, as the run found it: every setting of the
// store with its typed value, and the files of the data folder the game reads at start (the
// analytics user file, the install identifier, the crash reports). A replay starts from a
// fresh folder holding exactly this, never from the player's own.
//
// The files are known by name, and only these names: a replay file names no path.
struct StartingData {
    engine::SettingsEntries settings;
    // File name and content, in the order of FileNames().
    std::vector<std::pair<std::string, std::string>> files;

    bool operator==(const StartingData&) const = default;

    // The files of the data folder the game reads at start.
    static const std::vector<std::string_view>& FileNames();
    static bool IsFileName(std::string_view name);

    // The files of `folder` there are (the settings are the caller's to read). The marker of
    // a run in progress is taken only at the run's own start (`runStart`): there it tells of
    // an earlier run that crashed, later it is this run's own. One line saying what could not
    // be read, or none.
    std::optional<std::string> TakeFiles(const std::filesystem::path& folder, bool runStart);
    // Writes the files into `folder` and the settings through `backend` (the store of a
    // fresh folder); one line saying what could not be written, or none.
    std::optional<std::string> WriteInto(const std::filesystem::path& folder,
                                         engine::SettingsBackend& backend) const;
};
