/*
 * Takes one run of the game from the command line to the exit code. The options are settled first,
 * then a front, windowed or headless, is picked and checked, and only then does the game boot.
 * Loading runs on a second thread while the front opens on this one; after the join the front
 * drives a FrameCore, which is the run itself or a replay's player made for it. Once loading has
 * succeeded, every way out finishes the recording.
 */
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/CacheFolder.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/GameBoot.h"
#include "app/GameRun.h"
#include "app/PlayRecording.h"
#include "app/ReplayStart.h"
#include "platform/sdl/HeadlessFront.h"
#include "platform/sdl/WindowFront.h"

namespace {

// Both fronts get the fixed step, the screenshot, the cutouts and the replay flag; the input
// script, the sounds and the cache folder go to the window only. Without a safe area the cutouts
// stay empty.
std::unique_ptr<Front> PickFront(const RunOptions& options,
                                 const std::optional<std::filesystem::path>& cacheFolder) {
    std::optional<PhoneCutouts> cutouts;
    if (options.safeArea) {
        const RunOptions::SafeAreaInsets& insets = *options.safeArea;
        cutouts.emplace(insets.left, insets.top, insets.right, insets.bottom);
    }
    bool replaying = options.replay.has_value();
    if (options.headless) {
        return std::make_unique<HeadlessFront>(options.fixedDeltaTime, options.screenshot, cutouts,
                                               replaying);
    }
    return std::make_unique<WindowFront>(
        WindowFront::Options{options.fixedDeltaTime, options.inputScript, options.screenshot,
                             cutouts, BELLHOP_SOUNDS_DIR, cacheFolder, replaying});
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine::Parsed parsed = CommandLine::Parse(argc, argv);
    // No options means nothing to run. With exit code 0 the message is what the user asked for and
    // goes to standard output; otherwise it is an error.
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << "\n";
        return parsed.exitCode;
    }
    RunOptions options = *parsed.options;
    // A replay plays from a temporary copy of the data its recording started from.
    std::unique_ptr<ReplayStart> replay;
    if (options.replay) {
        std::string refused;
        replay = ReplayStart::Prepare(options, refused);
        if (!replay) {
            std::cerr << "bellhop: " << refused << "\n";
            return GameBoot::failed;
        }
        if (replay->file().cutShort()) {
            std::cerr << "bellhop: the replay " << options.replay->string()
                      << " has no end line (its run was stopped); playing its "
                      << replay->file().frameCount()
                      << (replay->file().frameCount() == 1 ? " frame\n" : " frames\n");
        }
    }
    // Beside the data when the command line names a data folder, else the user's.
    std::optional<std::filesystem::path> cacheFolder = CacheFolder::For(options.dataDir);
    // Choose's answer overwrites options.dataDir, so the cache folder has to be worked out before
    // this, from the earlier value.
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
    PlayRecording recording(options);
    std::unique_ptr<GameBoot> boot = GameBoot::Begin(options, std::cerr);
    if (!boot) {
        return GameBoot::failed;
    }
    // The game loads while the front opens the window: each takes about as long as the
    // other, and neither needs the other until the first frame.
    bool loaded = false;
    // The lambdas refer to locals of main, so the join has to come before any return. `loaded`
    // needs no lock: the loading thread writes it and this one reads it only after the join.
    std::thread loading([&] {
        loaded = boot->Load(
            recording.WrapOpener([&options](engine::Log& log, std::string& error) {
                return DataFolder::OpenSettings(*options.dataDir, log, error);
            }),
            [&replay, &recording](GameBoot& booted) -> std::optional<std::string> {
                if (replay) {
                    // Restored before the recording begins, so that a recording starts from the
                    // state the replay has set up.
                    replay->Restore(booted);
                }
                return recording.Begin(booted);
            },
            std::cerr);
    });
    std::optional<std::string> unopened = front->Open();
    loading.join();
    // Tested before `unopened`: when both failed, the front's error is not printed.
    if (!loaded) {
        return GameBoot::failed;
    }
    if (unopened) {
        std::cerr << "bellhop: " << *unopened << "\n";
        recording.Finish(std::cerr);
        return GameBoot::failed;
    }
    GameRun run(*boot, options, std::cerr);
    // The frame count is read unchecked, so a replay needs options.frames to be set by now.
    FrameCore& core = replay ? replay->Player(run, *options.frames) : run;
    if (std::optional<std::string> failure = front->Run(core)) {
        std::cerr << "bellhop: " << *failure << "\n";
        recording.Finish(std::cerr);
        return GameBoot::failed;
    }
    int exitCode = run.Finish(std::cerr);
    // A recording that cannot be finished turns even a good run's exit code into a failure.
    if (!recording.Finish(std::cerr)) {
        exitCode = GameBoot::failed;
    }
    return exitCode;
}
