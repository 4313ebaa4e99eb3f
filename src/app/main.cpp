#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/CacheFolder.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/GameBoot.h"
#include "app/GameRun.h"
#include "platform/sdl/HeadlessFront.h"
#include "platform/sdl/WindowFront.h"

namespace {

std::unique_ptr<Front> PickFront(const RunOptions& options,
                                 const std::optional<std::filesystem::path>& cacheFolder) {
    std::optional<PhoneCutouts> cutouts;
    if (options.safeArea) {
        const RunOptions::SafeAreaInsets& insets = *options.safeArea;
        cutouts.emplace(insets.left, insets.top, insets.right, insets.bottom);
    }
    if (options.headless) {
        return std::make_unique<HeadlessFront>(options.fixedDeltaTime, options.screenshot, cutouts);
    }
    return std::make_unique<WindowFront>(
        WindowFront::Options{options.fixedDeltaTime, options.inputScript, options.screenshot,
                             cutouts, BELLHOP_SOUNDS_DIR, cacheFolder});
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine::Parsed parsed = CommandLine::Parse(argc, argv);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << "\n";
        return parsed.exitCode;
    }
    RunOptions options = *parsed.options;
    // Beside the data when the command line names a data folder, else the user's.
    std::optional<std::filesystem::path> cacheFolder = CacheFolder::For(options.dataDir);
    std::string noFolder;
    options.dataDir = DataFolder::Choose(options.dataDir, noFolder);
    if (!options.dataDir) {
        std::cerr << "bellhop: " << noFolder << "\n";
        return GameBoot::failed;
    }
    std::unique_ptr<Front> front = PickFront(options, cacheFolder);
    if (std::optional<std::string> failure = front->Check()) {
        std::cerr << "bellhop: " << *failure << "\n";
        return GameBoot::failed;
    }
    std::unique_ptr<GameBoot> boot = GameBoot::Start(
        options,
        [&options](engine::Log& log, std::string& error) {
            return DataFolder::OpenSettings(*options.dataDir, log, error);
        },
        std::cerr);
    if (!boot) {
        return GameBoot::failed;
    }
    GameRun run(*boot, options, std::cerr);
    if (std::optional<std::string> failure = front->Run(run)) {
        std::cerr << "bellhop: " << *failure << "\n";
        return GameBoot::failed;
    }
    return run.Finish(std::cerr);
}
