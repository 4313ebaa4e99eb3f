#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/CacheFolder.h"
#include "app/DataFolder.h"
#include "app/GameBoot.h"
#include "autoplay/AutoPlayer.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/RasterCache.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SdlWindow.h"

extern char** environ;

// The window's start and its first seconds, on the display the benchmark is run on (under
// Xvfb: `xvfb-run -a build/bench/bellhop_bench --benchmark_filter=Start`), or on SDL's
// offscreen driver when there is none.
namespace {

std::filesystem::path BuildFolder() {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().parent_path();
}

std::string TempFolder() {
    std::string folder = (std::filesystem::temp_directory_path() / "bellhop-bench-XXXXXX").string();
    return mkdtemp(folder.data()) != nullptr ? folder : std::string();
}

bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

struct Timing {
    // From the spawn to the first presented frame, and to the end.
    double toFirstFrame = 0.0;
    double toExit = 0.0;
};

int64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Runs a program to its end, its output dropped, with the present probe preloaded; none
// when it failed or presented nothing.
std::optional<Timing> TimeRun(std::vector<std::string> args) {
    std::filesystem::path probe = BuildFolder() / "bench" / "libbellhop_present_probe.so";
    std::filesystem::path noted =
        std::filesystem::temp_directory_path() / ("bellhop-present-" + std::to_string(getpid()));
    std::error_code ignored;
    std::filesystem::remove(noted, ignored);
    std::vector<std::string> variables = {"SDL_AUDIODRIVER=dummy", "LD_PRELOAD=" + probe.string(),
                                          "BELLHOP_PRESENT_PROBE=" + noted.string()};
    if (!HasDisplay()) {
        variables.emplace_back("SDL_VIDEODRIVER=offscreen");
    }
    for (char** e = environ; *e != nullptr; ++e) {
        std::string variable(*e);
        if (variable.rfind("SDL_AUDIODRIVER=", 0) != 0 &&
            variable.rfind("SDL_VIDEODRIVER=", 0) != 0 && variable.rfind("LD_PRELOAD=", 0) != 0) {
            variables.push_back(variable);
        }
    }
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& v : variables) {
        envp.push_back(v.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    int64_t start = MonotonicNanoseconds();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        return std::nullopt;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    int64_t end = MonotonicNanoseconds();
    std::ifstream presented(noted);
    long long at = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !(presented >> at)) {
        return std::nullopt;
    }
    std::filesystem::remove(noted, ignored);
    return Timing{static_cast<double>(at - start) * 1e-9, static_cast<double>(end - start) * 1e-9};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Process start to the first presented frame of a match in the window
// (`bellhop --scene Gameplay --frames 1`), against the anchor: a bare SDL program opening
// the same window with the same renderer and presenting one cleared frame. Both are
// started as processes, alternately, with a probe preloaded that notes when the first frame
// is presented, and the medians compared (the times to the processes' ends are beside
// them). The game's first start in a fresh data folder is "cold" (every picture
// rasterised, the renderer measured); the later ones are warm (pictures from the disk
// cache). Goal: warm at most 1.5 times the anchor.
void BM_WindowStartVersusBareWindow(benchmark::State& state) {
    std::filesystem::path game = BuildFolder() / "bellhop";
    std::filesystem::path bare = BuildFolder() / "bench" / "bellhop_bare_window";
    std::string folder = TempFolder();
    if (folder.empty() || !std::filesystem::exists(game) || !std::filesystem::exists(bare)) {
        state.SkipWithError("no executables or no data folder");
        return;
    }
    std::vector<std::string> gameArgs = {game.string(), "--scene",    "Gameplay", "--frames",
                                         "1",           "--data-dir", folder};
    // A desktop's display stays up between programs, while Xvfb left without a client
    // resets itself, which the next program to connect waits out (some 25 ms, more than
    // half of a bare window's start): the benchmark stays connected while it starts them.
    bool connected = HasDisplay() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    std::optional<Timing> cold = TimeRun(gameArgs);
    // The renderer the game chose, so the anchor opens the same one.
    std::string renderer = "software";
    std::optional<std::filesystem::path> cache = CacheFolder::For(folder);
    std::ifstream remembered(*cache / "renderer");
    std::string key;
    std::getline(remembered, key);
    std::getline(remembered, renderer);
    if (renderer != "accelerated") {
        renderer = "software";
    }
    std::vector<double> games;
    std::vector<double> bares;
    std::vector<double> gameExits;
    std::vector<double> bareExits;
    for (auto _ : state) {
        std::optional<Timing> anchor = TimeRun({bare.string(), renderer});
        std::optional<Timing> warm = TimeRun(gameArgs);
        if (!cold || !anchor || !warm) {
            state.SkipWithError("a run failed");
            break;
        }
        bares.push_back(anchor->toFirstFrame);
        games.push_back(warm->toFirstFrame);
        bareExits.push_back(anchor->toExit);
        gameExits.push_back(warm->toExit);
    }
    double gameMs = Median(games) * 1000.0;
    double bareMs = Median(bares) * 1000.0;
    double coldMs = cold ? cold->toFirstFrame * 1000.0 : 0.0;
    state.counters["game_warm_ms"] = gameMs;
    state.counters["bare_window_ms"] = bareMs;
    state.counters["ratio_warm"] = bareMs > 0.0 ? gameMs / bareMs : 0.0;
    state.counters["game_cold_ms"] = coldMs;
    state.counters["ratio_cold"] = bareMs > 0.0 ? coldMs / bareMs : 0.0;
    state.counters["game_warm_to_exit_ms"] = Median(gameExits) * 1000.0;
    state.counters["bare_window_to_exit_ms"] = Median(bareExits) * 1000.0;
    state.counters["software_renderer"] = renderer == "software" ? 1 : 0;
    if (connected) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_WindowStartVersusBareWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(15);

struct FirstSeconds {
    double firstMs = 0.0;
    double slowestMs = 0.0;
    int slowFrames = 0;
};

// Boots a match in the window and plays its first five seconds (300 frames of 1/60 s,
// paced to the display's rate as the window is), timing each frame's step, draw and
// present. `folder` is the data folder (and so the cache).
std::optional<FirstSeconds> PlayFirstSeconds(const std::string& folder,
                                             const std::filesystem::path& font,
                                             std::string& error) {
    RunOptions options;
    options.scene = "Gameplay";
    options.dataDir = folder;
    options.seed = 5;
    std::ostringstream err;
    std::unique_ptr<GameBoot> boot = GameBoot::Start(
        options,
        [&options](engine::Log& log, std::string& error) {
            return DataFolder::OpenSettings(*options.dataDir, log, error);
        },
        err);
    engine::Result<std::unique_ptr<SdlContext>> sdl =
        SdlContext::Open(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!boot || !sdl) {
        error = !boot ? err.str() : sdl.Error();
        return std::nullopt;
    }
    engine::Engine& engine = boot->engine();
    std::optional<std::filesystem::path> cache = CacheFolder::For(options.dataDir);
    engine::Result<std::unique_ptr<SdlWindow>> window =
        SdlWindow::Open("Bellhop", *cache / "renderer");
    if (!window) {
        error = window.Error();
        return std::nullopt;
    }
    engine::Result<std::unique_ptr<DrawListRenderer>> renderer = DrawListRenderer::Open(
        window.Value()->renderer(), font, RasterCache::Open(*cache / "pictures", engine.log()));
    if (!renderer) {
        error = renderer.Error();
        return std::nullopt;
    }
    window.Value()->SetVsync(false);
    int w = 0;
    int h = 0;
    window.Value()->OutputSize(w, h);
    Letterbox box = Letterbox::Fit(w, h);
    engine.screen().SetSize(box.width(), box.height());
    AutoPlayer player(engine);
    FirstSeconds seconds;
    constexpr int frames = 300;
    auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(frame * 16667));
        auto begin = std::chrono::steady_clock::now();
        SDL_PumpEvents();
        engine.Step(1.0f / 60.0f);
        std::optional<std::string> failed = renderer.Value()->Draw(
            engine.drawList(), box,
            {static_cast<float>(box.width()), static_cast<float>(box.height())});
        window.Value()->Present();
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count();
        if (failed) {
            error = *failed;
            return std::nullopt;
        }
        if (frame == 0) {
            seconds.firstMs = ms;
        } else {
            seconds.slowestMs = std::max(seconds.slowestMs, ms);
            seconds.slowFrames += ms > 1000.0 / 60.0 ? 1 : 0;
        }
    }
    renderer.Value().reset();
    window.Value().reset();
    return seconds;
}

// The first five seconds of a match in the window, the slowest frame after the first (its
// step, draw and present) and how many frames took longer than 1/60 s: once with a fresh
// cache, once warm. Goal: none over 16.7 ms.
void BM_FirstFiveSecondsOfAMatch(benchmark::State& state) {
    engine::Result<std::filesystem::path> font = FontLocator::Find();
    std::string folder = TempFolder();
    if (!font || folder.empty()) {
        state.SkipWithError(!font ? font.Error().c_str() : "cannot make a data folder");
        return;
    }
    if (!HasDisplay()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    std::optional<FirstSeconds> cold;
    std::optional<FirstSeconds> warm;
    std::string error;
    for (auto _ : state) {
        cold = PlayFirstSeconds(folder, font.Value(), error);
        warm = cold ? PlayFirstSeconds(folder, font.Value(), error) : std::nullopt;
        if (!warm) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    if (cold && warm) {
        state.counters["cold_first_ms"] = cold->firstMs;
        state.counters["cold_slowest_later_ms"] = cold->slowestMs;
        state.counters["cold_frames_over_16_7ms"] = cold->slowFrames;
        state.counters["warm_first_ms"] = warm->firstMs;
        state.counters["warm_slowest_later_ms"] = warm->slowestMs;
        state.counters["warm_frames_over_16_7ms"] = warm->slowFrames;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_FirstFiveSecondsOfAMatch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
