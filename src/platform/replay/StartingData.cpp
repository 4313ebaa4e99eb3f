/*
 * Collects the data folder's known files into memory and writes them out again into another
 * folder, together with the settings. FileNames is the one list both directions use: TakeFiles
 * walks it, and WriteInto refuses a name outside it. Both stop at the first failure and return its
 * text, leaving what was done up to then in place.
 */
#include "platform/replay/StartingData.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "analytics/AnalyticsManager.h"
#include "engine/core/Application.h"
#include "engine/resources/TextFile.h"
#include "platform/desktop/SessionMarker.h"

const std::vector<std::string_view>& StartingData::FileNames() {
    static const std::vector<std::string_view> names = {
        AnalyticsManager::userDataFile, engine::Application::installIdFile,
        SessionMarker::markerFile, SessionMarker::lastCrashFile};
    return names;
}

bool StartingData::IsFileName(std::string_view name) {
    const std::vector<std::string_view>& names = FileNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::optional<std::string> StartingData::TakeFiles(const std::filesystem::path& folder,
                                                   bool runStart) {
    // Cleared first, so a second call does not add the same names twice.
    files.clear();
    for (std::string_view name : FileNames()) {
        if (name == SessionMarker::markerFile && !runStart) {
            continue;
        }
        std::filesystem::path file = folder / name;
        std::error_code error;
        if (!std::filesystem::exists(file, error)) {
            // A missing file is no failure; it is simply absent from the list.
            continue;
        }
        engine::Result<std::string> text = engine::TextFile::Read(file, "the data file");
        if (!text) {
            return text.Error();
        }
        files.emplace_back(std::string(name), std::move(text).Value());
    }
    return std::nullopt;
}

std::optional<std::string> StartingData::WriteInto(const std::filesystem::path& folder,
                                                   engine::SettingsBackend& backend) const {
    for (const auto& [name, text] : files) {
        // Tested before the name is joined to the folder, so a name such as "../x" cannot lead out
        // of it.
        if (!IsFileName(name)) {
            return "'" + name + "' is not a file of the data folder";
        }
        std::filesystem::path file = folder / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing writes out what the stream still buffers, so the test below also catches a
        // failure at the very end.
        out.close();
        if (!out) {
            return "cannot write " + file.string() + ": " + std::strerror(errno);
        }
    }
    for (const auto& [key, value] : settings) {
        if (!backend.Write(key, value)) {
            return "cannot store the setting '" + key + "': " + backend.LastError();
        }
    }
    return std::nullopt;
}
