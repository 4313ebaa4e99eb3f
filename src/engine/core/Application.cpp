/*
 * Holds the facts the platform supplies, keeps the install identifier and gives the game text
 * files in the data folder. SetFacts brings the folder into one absolute, normalized form, which
 * DataFile compares paths against; the file methods all resolve their path through DataFile first
 * and pass its refusal on. DeviceUniqueIdentifier uses those same methods to store its value and
 * caches it in `installId_` until the facts change. Addresses, pauses and quitting go out as
 * events, so the platform can act on them without this code knowing it.
 */
#include "engine/core/Application.h"

#include <cstdint>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/resources/TextFile.h"

namespace engine {

namespace {

const char hexDigits[] = "0123456789abcdef";

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string Trimmed(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    // Text of blanks alone finds no first character and gives an empty string.
    return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

}  // namespace

Application::Application(Engine& engine, Facts facts) : engine_(engine) {
    SetFacts(std::move(facts));
}

void Application::SetFacts(Facts facts) {
    facts_ = std::move(facts);
    // Another data folder may keep another identifier, so the cached one is dropped and looked up
    // again on next use.
    installId_.reset();
    if (facts_.dataFolder.empty()) {
        return;
    }
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(facts_.dataFolder, ignored);
    // absolute() gives an empty path when it fails; the folder is then kept as given.
    facts_.dataFolder = (absolute.empty() ? facts_.dataFolder : absolute).lexically_normal();
    // A trailing separator leaves an empty last part: "/data/game/" becomes "/data/game".
    if (!facts_.dataFolder.has_filename() && facts_.dataFolder.has_parent_path()) {
        facts_.dataFolder = facts_.dataFolder.parent_path();
    }
}

const std::string& Application::DeviceUniqueIdentifier() {
    if (installId_) {
        return *installId_;
    }
    // Checked first so that a first run makes its identifier without a warning. Without a data
    // folder this is false too, as DataFile refuses the name.
    if (TextFileExists(installIdFile)) {
        Result<std::string> stored = ReadTextFile(installIdFile);
        // The file is written with a line end, which has to be trimmed before the 36-character
        // check.
        if (stored && IsUniqueIdentifier(Trimmed(stored.Value()))) {
            installId_ = Trimmed(stored.Value());
            return *installId_;
        }
        engine_.log().Warning("Application: the install identifier in " +
                              (facts_.dataFolder / installIdFile).string() +
                              " is unreadable; a new one replaces it");
    }
    installId_ = NewUniqueIdentifier();
    // A run without a data folder (a test's) keeps nothing, and knows it.
    if (facts_.dataFolder.empty()) {
        return *installId_;
    }
    if (std::optional<std::string> error = WriteTextFile(installIdFile, *installId_ + "\n")) {
        engine_.log().Warning("Application: the install identifier cannot be kept (" + *error +
                              "); it lasts for this run only");
    }
    return *installId_;
}

std::string Application::NewUniqueIdentifier() {
    std::random_device device;
    uint8_t bytes[16];
    for (size_t i = 0; i < sizeof bytes; i += 4) {
        uint32_t word = device();
        for (size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
        }
    }
    // Keeps the low four bits and sets the high ones to 4: 0xa7 becomes 0x47.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4: random
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // the standard variant
    std::string text;
    for (size_t i = 0; i < sizeof bytes; ++i) {
        // Two digits a byte and these four hyphens make 36 characters, with the hyphens at 8, 13,
        // 18 and 23, where IsUniqueIdentifier expects them.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += hexDigits[bytes[i] >> 4];
        text += hexDigits[bytes[i] & 0x0f];
    }
    return text;
}

bool Application::IsUniqueIdentifier(std::string_view text) {
    if (text.size() != 36) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        char c = text[i];
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (hyphen ? c != '-' : !hex) {
            return false;
        }
    }
    return true;
}

void Application::OpenURL(std::string_view url) {
    // Recorded before the event is raised, so a listener already finds the address in
    // `openedUrls()`.
    openedUrls_.emplace_back(url);
    engine_.log().Info("Application: open URL " + std::string(url));
    onOpenURL_.Raise(url);
}

std::string Application::EscapeURL(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        // A plain char may be negative for UTF-8 bytes, which would spoil the shift used as an
        // index below. "é" is the bytes C3 A9 and becomes "%C3%A9"; a literal "+" becomes "%2B",
        // distinct from a blank.
        auto byte = static_cast<unsigned char>(c);
        bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                     (byte >= '0' && byte <= '9') || c == '*' || c == '-' || c == '.' || c == '_';
        if (plain) {
            escaped += c;
        } else if (c == ' ') {
            escaped += '+';
        } else {
            escaped += '%';
            escaped += "0123456789ABCDEF"[byte >> 4];
            escaped += "0123456789ABCDEF"[byte & 0x0f];
        }
    }
    return escaped;
}

void Application::NotifyPause(bool paused) {
    onPause_.Raise(paused);
    engine_.SendApplicationPause(paused);
}

void Application::NotifyQuit() {
    onQuit_.Raise();
    engine_.SendApplicationQuit();
}

Result<std::filesystem::path> Application::DataFile(std::string_view path) const {
    auto refuse = [&](const std::string& why) {
        return Result<std::filesystem::path>::Failure("data file " + Quoted(path) +
                                                      " refused: " + why);
    };
    if (facts_.dataFolder.empty()) {
        return refuse("there is no data folder");
    }
    if (path.empty()) {
        return refuse("the path is empty");
    }
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
        return refuse("the path holds a backslash or a null character");
    }
    std::filesystem::path given{std::string(path)};
    // Looked for before normalizing, which would fold "a/../b" into "b" and hide the part.
    for (const std::filesystem::path& part : given) {
        if (part == "..") {
            return refuse("a \"..\" part would leave the data folder");
        }
    }
    if (!given.is_absolute()) {
        return facts_.dataFolder / given.lexically_normal();
    }
    // With the folder "/data/game", "/data/game/a.txt" gives "a.txt", while "/data/game2/a.txt"
    // gives "../game2/a.txt" and is refused. The folder itself gives "." and is refused as well.
    // An empty result means no relative path exists, and must be tested before its first part is
    // read.
    std::filesystem::path inside = given.lexically_normal().lexically_relative(facts_.dataFolder);
    if (inside.empty() || *inside.begin() == ".." || inside == ".") {
        return refuse("it is outside the data folder " + facts_.dataFolder.string());
    }
    return facts_.dataFolder / inside;
}

bool Application::TextFileExists(std::string_view path) const {
    Result<std::filesystem::path> file = DataFile(path);
    std::error_code error;
    // A refused path, a folder and a file system error all count as no file; the error code
    // overload reports instead of throwing.
    return file && std::filesystem::is_regular_file(file.Value(), error);
}

Result<std::string> Application::ReadTextFile(std::string_view path) const {
    Result<std::filesystem::path> file = DataFile(path);
    if (!file) {
        return Result<std::string>::Failure(file.Error());
    }
    return TextFile::Read(file.Value(), "the data file");
}

std::optional<std::string> Application::WriteTextFile(std::string_view path,
                                                      std::string_view text) const {
    Result<std::filesystem::path> file = DataFile(path);
    if (!file) {
        return file.Error();
    }
    std::error_code error;
    std::filesystem::create_directories(file.Value().parent_path(), error);
    if (error) {
        return "cannot make the folder " + file.Value().parent_path().string() + ": " +
               error.message();
    }
    std::filesystem::path temporary = file.Value();
    // Appends to the file name, so the temporary stays in the same folder and the rename needs no
    // move between file systems. The old content stays in place until then.
    temporary += ".writing";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the buffer, so a late write failure shows in the stream's state; a
        // failed open shows there too.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return "cannot write " + file.Value().string();
        }
    }
    std::filesystem::rename(temporary, file.Value(), error);
    if (error) {
        // A separate code, so that the cleanup does not overwrite the rename's error before its
        // message is built.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return "cannot replace " + file.Value().string() + ": " + error.message();
    }
    return std::nullopt;
}

std::optional<std::string> Application::DeleteTextFile(std::string_view path) const {
    Result<std::filesystem::path> file = DataFile(path);
    if (!file) {
        return file.Error();
    }
    std::error_code error;
    // Removing a file that does not exist sets no error, so it counts as success.
    std::filesystem::remove(file.Value(), error);
    if (error) {
        return "cannot delete " + file.Value().string() + ": " + error.message();
    }
    return std::nullopt;
}

}  // namespace engine
