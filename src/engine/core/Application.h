#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CrashReport.h"
#include "engine/core/Events.h"
#include "engine/core/ReplayKeeper.h"
#include "engine/core/Result.h"

namespace engine {

class Engine;

// What the game knows about the application and the device it runs on, and the few things
// it asks of them: opening an address, the pause and quit notifications, and text files in
// the persistent data folder. The facts come from the front end that starts the game.
class Application {
public:
    struct Facts {
        std::string version;     // "0.1.0"
        std::string platform;    // the platform's name, "Linux"
        std::string identifier;  // the package identifier
        bool developmentBuild = false;
        // The persistent data folder (settings, the analytics file, the install id).
        std::filesystem::path dataFolder;
        std::string deviceModel;
        std::string operatingSystem;  // the operating system's description
        // What the platform kept of the last crash; none when it keeps nothing.
        std::optional<CrashReport> lastCrashReport;
        // Where the analytics file sink writes its lines; empty when it is off.
        std::filesystem::path analyticsFile;
    };

    // The data folder file that keeps the install identifier.
    static constexpr std::string_view installIdFile = "install-id.txt";

    Application(Engine& engine, Facts facts);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The platform gives the facts of its run before the game starts; the engine's own
    // application starts with none (no data folder, not a development build).
    void SetFacts(Facts facts);
    const Facts& facts() const { return facts_; }

    const std::string& version() const { return facts_.version; }
    const std::string& platform() const { return facts_.platform; }
    const std::string& identifier() const { return facts_.identifier; }
    bool isDevelopmentBuild() const { return facts_.developmentBuild; }
    // The data folder as text, as the game joins file names to it ("<folder>/UserDataA.json").
    std::string persistentDataPath() const { return facts_.dataFolder.string(); }
    const std::string& deviceModel() const { return facts_.deviceModel; }
    const std::string& operatingSystem() const { return facts_.operatingSystem; }
    const std::optional<CrashReport>& lastCrashReport() const { return facts_.lastCrashReport; }
    const std::filesystem::path& analyticsFile() const { return facts_.analyticsFile; }

    // This install's identifier: made on first use and kept in the data folder, so every
    // later run reads the same one. When it cannot be kept (the data folder is not
    // writable) a warning says so and the identifier lasts for this run; without a data
    // folder it lasts for this run too.
    const std::string& DeviceUniqueIdentifier();
    // A fresh random identifier in the 36-character hyphenated form
    // ("3f2b8c1e-9a4d-4e6f-b1c2-7d8e9f0a1b2c").
    static std::string NewUniqueIdentifier();
    static bool IsUniqueIdentifier(std::string_view text);

    // What keeps the last minutes of play as a replay, when the platform keeps them (see
    // ReplayKeeper); null otherwise. It must outlive the engine's frames or be taken away.
    ReplayKeeper* replayKeeper() const { return replayKeeper_; }
    void SetReplayKeeper(ReplayKeeper* keeper) { replayKeeper_ = keeper; }

    // Asks the platform to open an address (web page, "mailto:" link). Every address is
    // kept in `openedUrls()` and written to the log.
    void OpenURL(std::string_view url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    // What the platform listens to, to open the address for real.
    Events<std::string_view>& OnOpenURL() { return onOpenURL_; }
    // Form encoding for a URL query: letters, digits and "*-._" stay, a blank becomes "+",
    // every other UTF-8 byte becomes "%XX".
    static std::string EscapeURL(std::string_view text);

    // The application goes to the background (true) or comes back (false), or is about to
    // quit: raised here, then sent to every active component.
    void NotifyPause(bool paused);
    void NotifyQuit();
    Events<bool>& OnPause() { return onPause_; }
    Events<>& OnQuit() { return onQuit_; }

    // Text files inside the data folder. A path is relative to the folder, or absolute
    // inside it; an empty path, one with a ".." part or a backslash, or an absolute path
    // elsewhere is refused with a message naming it.
    Result<std::filesystem::path> DataFile(std::string_view path) const;
    bool TextFileExists(std::string_view path) const;
    Result<std::string> ReadTextFile(std::string_view path) const;
    // Replaces the file's content whole (written beside it, then renamed over it), making
    // the folders it needs. Gives why it failed, or none.
    std::optional<std::string> WriteTextFile(std::string_view path, std::string_view text) const;
    std::optional<std::string> DeleteTextFile(std::string_view path) const;

private:
    Engine& engine_;
    Facts facts_;
    std::optional<std::string> installId_;
    std::vector<std::string> openedUrls_;
    ReplayKeeper* replayKeeper_ = nullptr;
    Events<std::string_view> onOpenURL_;
    Events<bool> onPause_;
    Events<> onQuit_;
};

}  // namespace engine
