#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// What one run of the game is asked to do, as the command line gives it.
struct RunOptions {
    // How long a run lasts when neither frames nor seconds are given.
    static constexpr double defaultSeconds = 10.0;
    // The frame times a run accepts, in seconds.
    static constexpr double minFixedDeltaTime = 0.001;
    static constexpr double maxFixedDeltaTime = 1.0;

    bool headless = false;
    bool autoplay = false;
    // None: a seed drawn at start-up.
    std::optional<uint32_t> seed;
    // None: the user's data folder.
    std::optional<std::filesystem::path> dataDir;
    std::string scene = "MainMenu";
    // At most one of these two is given.
    std::optional<double> seconds;
    std::optional<int64_t> frames;
    double fixedDeltaTime = 1.0 / 60.0;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> report;
    // For tests of the window: device events to play at given frames (InputScript). A
    // scripted run steps the fixed frame time each frame and does not wait for the display,
    // so the same script and seed play the same frames.
    std::optional<std::filesystem::path> inputScript;
    // A development build's tools in any build.
    bool dev = false;
    // Where the analytics file sink writes its lines; none: no file sink.
    std::optional<std::filesystem::path> analytics;
    // A simulated phone's cut-outs: how far the safe area stands in from each edge, in
    // pixels of the 1080 x 1920 screen (a window scales them with its play area).
    struct SafeAreaInsets {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;

        // Some of the 1080 x 1920 screen is left between the insets.
        bool LeavesSomeScreen() const { return left + right < 1080 && top + bottom < 1920; }
    };
    std::optional<SafeAreaInsets> safeArea;
    // Write what the run needs to be played again exactly into this file (docs/replays.md).
    std::optional<std::filesystem::path> record;
    // Play this recording back instead of a run of its own.
    std::optional<std::filesystem::path> replay;
    // Set for a replay: whether the recorded run was a development build's, which the replay
    // then is whatever this build is.
    std::optional<bool> developmentBuild;
};
