#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "BenchMatch.h"
#include "app/DataFolder.h"
#include "app/GameBoot.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SoftwareCanvas.h"

extern char** environ;

namespace {

std::filesystem::path Executable() {
    std::error_code ignored;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return self.parent_path().parent_path() / "bellhop";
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

// Runs `bellhop` with `args` on the display the benchmark runs on (`onDisplay`, when
// there is one) or under SDL's offscreen video driver; its exit status and its resource
// use (peak resident memory) come back.
bool RunWindowed(std::vector<std::string> args, rusage& usage, bool onDisplay = false) {
    args.insert(args.begin(), Executable().string());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables = {"SDL_AUDIODRIVER=dummy"};
    if (!onDisplay || !HasDisplay()) {
        variables.emplace_back("SDL_VIDEODRIVER=offscreen");
    }
    for (char** e = environ; *e != nullptr; ++e) {
        std::string variable(*e);
        if (variable.rfind("SDL_VIDEODRIVER=", 0) != 0 &&
            variable.rfind("SDL_AUDIODRIVER=", 0) != 0) {
            variables.push_back(variable);
        }
    }
    std::vector<char*> envp;
    for (std::string& v : variables) {
        envp.push_back(v.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        return false;
    }
    int status = 0;
    wait4(pid, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One frame of a busy match drawn by the software renderer into 540 x 960 pixels in
// memory: a match left unplayed for 45 seconds, its queues long and its guests walking,
// stepped a frame before each draw so animations, tweens and the score change as in play.
// Only the drawing is timed. Goal: under 4 ms.
void BM_DrawBusyMatchFrameSoftware540x960(benchmark::State& state) {
    std::string error;
    std::unique_ptr<BenchMatch> match = BenchMatch::Boot(5, false, error);
    engine::Result<std::filesystem::path> font = FontLocator::Find();
    engine::Result<std::unique_ptr<SdlContext>> sdl = SdlContext::Open(0);
    if (!match || !font || !sdl) {
        state.SkipWithError(!match  ? error.c_str()
                            : !font ? font.Error().c_str()
                                    : sdl.Error().c_str());
        return;
    }
    engine::Engine& engine = match->engine();
    engine.screen().SetSize(540, 960);
    for (int i = 0; i < 45 * 60; ++i) {
        match->StepAndReplay();
    }
    engine::Result<std::unique_ptr<SoftwareCanvas>> canvas = SoftwareCanvas::Open(540, 960);
    engine::Result<std::unique_ptr<DrawListRenderer>> renderer =
        DrawListRenderer::Open(canvas.Value()->renderer(), font.Value());
    Letterbox box = Letterbox::Fit(540, 960);
    engine.SetDrawEnabled(true);
    engine.Step();
    renderer.Value()->Draw(engine.drawList(), box, {540.0f, 960.0f});
    size_t commands = 0;
    uint64_t rasterisedBefore = renderer.Value()->sprites().rasterised();
    uint64_t tintedBefore = renderer.Value()->sprites().copies().made();
    for (auto _ : state) {
        engine.Step();
        commands = engine.drawList().world().size() + engine.drawList().ui().size();
        auto start = std::chrono::steady_clock::now();
        std::optional<std::string> failed =
            renderer.Value()->Draw(engine.drawList(), box, {540.0f, 960.0f});
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (failed) {
            state.SkipWithError(failed->c_str());
            break;
        }
    }
    state.counters["draw_commands"] = static_cast<double>(commands);
    state.counters["textures"] = static_cast<double>(renderer.Value()->sprites().size());
    state.counters["rasterised_per_frame"] =
        static_cast<double>(renderer.Value()->sprites().rasterised() - rasterisedBefore) /
        static_cast<double>(state.iterations());
    state.counters["tinted_copies_per_frame"] =
        static_cast<double>(renderer.Value()->sprites().copies().made() - tintedBefore) /
        static_cast<double>(state.iterations());
    renderer.Value().reset();
}
BENCHMARK(BM_DrawBusyMatchFrameSoftware540x960)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(600);

// Makes the recorded calls of one frame with bare SDL: the same textures, blending, tints,
// rectangles and triangles, nothing else.
void DrawCallsBare(SDL_Renderer& renderer, const std::vector<DrawListRenderer::Call>& calls) {
    using Kind = DrawListRenderer::Call::Kind;
    SDL_RenderSetClipRect(&renderer, nullptr);
    for (const DrawListRenderer::Call& call : calls) {
        const SDL_Color& c = call.color;
        SDL_BlendMode blend = call.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        switch (call.kind) {
            case Kind::Fill:
                SDL_SetRenderDrawBlendMode(&renderer, blend);
                SDL_SetRenderDrawColor(&renderer, c.r, c.g, c.b, c.a);
                SDL_RenderFillRect(&renderer, &call.to);
                break;
            case Kind::Copy:
                SDL_SetTextureColorMod(call.texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(call.texture, c.a);
                SDL_SetTextureBlendMode(call.texture, blend);
                if (call.flipped) {
                    SDL_RenderCopyEx(&renderer, call.texture, &call.from, &call.to, 0.0, nullptr,
                                     SDL_FLIP_HORIZONTAL);
                } else {
                    SDL_RenderCopy(&renderer, call.texture, &call.from, &call.to);
                }
                break;
            case Kind::Triangles: {
                const int indices[6] = {0, 1, 2, 0, 2, 3};
                if (call.texture != nullptr) {
                    SDL_SetTextureColorMod(call.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(call.texture, 255);
                    SDL_SetTextureBlendMode(call.texture, SDL_BLENDMODE_BLEND);
                } else {
                    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
                }
                SDL_RenderGeometry(&renderer, call.texture, call.vertices.data(), 4, indices, 6);
                break;
            }
        }
    }
    SDL_RenderFlush(&renderer);
}

// The busy frame of the benchmark above against its anchor, measured side by side: each
// iteration steps the match, draws the frame (and waits for SDL to finish its pixels),
// then makes the very same SDL calls with bare SDL from the frame's record (same textures,
// so only what the game adds around them differs). Goal: the game at most 1.25 times the
// anchor.
void BM_DrawBusyFrameVersusBareSdl(benchmark::State& state) {
    std::string error;
    std::unique_ptr<BenchMatch> match = BenchMatch::Boot(5, false, error);
    engine::Result<std::filesystem::path> font = FontLocator::Find();
    engine::Result<std::unique_ptr<SdlContext>> sdl = SdlContext::Open(0);
    if (!match || !font || !sdl) {
        state.SkipWithError(!match  ? error.c_str()
                            : !font ? font.Error().c_str()
                                    : sdl.Error().c_str());
        return;
    }
    engine::Engine& engine = match->engine();
    engine.screen().SetSize(540, 960);
    for (int i = 0; i < 45 * 60; ++i) {
        match->StepAndReplay();
    }
    engine::Result<std::unique_ptr<SoftwareCanvas>> canvas = SoftwareCanvas::Open(540, 960);
    engine::Result<std::unique_ptr<DrawListRenderer>> renderer =
        DrawListRenderer::Open(canvas.Value()->renderer(), font.Value());
    SDL_Renderer& sdlRenderer = canvas.Value()->renderer();
    Letterbox box = Letterbox::Fit(540, 960);
    engine.SetDrawEnabled(true);
    // Warm: every picture of the frame rasterised at its size.
    for (int i = 0; i < 60; ++i) {
        engine.Step();
        renderer.Value()->Draw(engine.drawList(), box, {540.0f, 960.0f});
    }
    std::vector<DrawListRenderer::Call> calls;
    calls.reserve(1024);
    renderer.Value()->RecordCalls(&calls);
    double gameSeconds = 0.0;
    double bareSeconds = 0.0;
    size_t callCount = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        engine.Step();
        calls.clear();
        auto start = Clock::now();
        std::optional<std::string> failed =
            renderer.Value()->Draw(engine.drawList(), box, {540.0f, 960.0f});
        SDL_RenderFlush(&sdlRenderer);
        auto drawn = Clock::now();
        DrawCallsBare(sdlRenderer, calls);
        auto bare = Clock::now();
        if (failed) {
            state.SkipWithError(failed->c_str());
            break;
        }
        gameSeconds += std::chrono::duration<double>(drawn - start).count();
        bareSeconds += std::chrono::duration<double>(bare - drawn).count();
        callCount += calls.size();
        state.SetIterationTime(std::chrono::duration<double>(drawn - start).count());
    }
    renderer.Value()->RecordCalls(nullptr);
    double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = gameSeconds * 1000.0 / n;
    state.counters["bare_sdl_ms"] = bareSeconds * 1000.0 / n;
    state.counters["ratio"] = bareSeconds > 0.0 ? gameSeconds / bareSeconds : 0.0;
    state.counters["sdl_calls"] = static_cast<double>(callCount) / n;
    renderer.Value().reset();
}
BENCHMARK(BM_DrawBusyFrameVersusBareSdl)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(600);

// In process, from nothing to the first presented frame of a match in the window (SDL's
// offscreen video driver, so no display is needed): boot (assets, records, settings,
// scenes), SDL, the window and its renderer, one step, the first draw (every picture
// rasterised) and the present. Goal: under 500 ms.
void BM_BootToFirstPresentedFrame(benchmark::State& state) {
    std::string folder = TempFolder();
    engine::Result<std::filesystem::path> font = FontLocator::Find();
    if (folder.empty() || !font) {
        state.SkipWithError(folder.empty() ? "cannot make a data folder" : font.Error().c_str());
        return;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    for (auto _ : state) {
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
            state.SkipWithError(!boot ? err.str().c_str() : sdl.Error().c_str());
            break;
        }
        engine::Result<std::unique_ptr<SdlWindow>> window = SdlWindow::Open("Bellhop");
        if (!window) {
            state.SkipWithError(window.Error().c_str());
            break;
        }
        engine::Result<std::unique_ptr<DrawListRenderer>> renderer =
            DrawListRenderer::Open(window.Value()->renderer(), font.Value());
        int w = 0;
        int h = 0;
        window.Value()->OutputSize(w, h);
        Letterbox box = Letterbox::Fit(w, h);
        boot->engine().screen().SetSize(box.width(), box.height());
        boot->engine().Step();
        renderer.Value()->Draw(boot->engine().drawList(), box,
                               {static_cast<float>(box.width()), static_cast<float>(box.height())});
        window.Value()->Present();
        state.PauseTiming();
        renderer.Value().reset();
        window.Value().reset();
        sdl.Value().reset();
        boot.reset();
        state.ResumeTiming();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_BootToFirstPresentedFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same through the executable: `bellhop --scene Gameplay --frames 1` in its window on
// the offscreen driver, spawned and waited for, so process start and exit count too.
void BM_ProcessStartToFirstPresentedFrame(benchmark::State& state) {
    std::string folder = TempFolder();
    if (folder.empty() || !std::filesystem::exists(Executable())) {
        state.SkipWithError("no executable or no data folder");
        return;
    }
    for (auto _ : state) {
        rusage usage{};
        if (!RunWindowed({"--scene", "Gameplay", "--frames", "1", "--data-dir", folder}, usage)) {
            state.SkipWithError("the executable failed");
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_ProcessStartToFirstPresentedFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// Peak resident memory of the executable through a minute of a match in its window (the
// autoplay player at the controls, every frame drawn and presented), as the kernel counts
// it, on the display the benchmark runs on (else the offscreen driver). The first start in
// a data folder measures which renderer to use (on a display whose OpenGL runs on the CPU
// that loads it once); the figure is a later start's, the first one's beside it. Headless,
// ten minutes of a match. Goal: at most 120 MB in the window, about 15 MB headless. Run it
// on its own (--benchmark_filter=Resident): a spawned child's peak counts this process's
// memory as it was before the exec, which other benchmarks have grown by then.
void BM_ResidentMemoryDuringMatch(benchmark::State& state) {
    std::string folder = TempFolder();
    if (folder.empty() || !std::filesystem::exists(Executable())) {
        state.SkipWithError("no executable or no data folder");
        return;
    }
    // An input script (empty) makes the run step fixed frames without waiting.
    std::vector<std::string> minute = {"--scene",  "Gameplay",       "--autoplay",
                                       "--frames", "3600",           "--data-dir",
                                       folder,     "--input-script", "/dev/null"};
    std::vector<std::string> headless = {"--headless", "--scene", "Gameplay",   "--autoplay",
                                         "--seconds",  "600",     "--data-dir", folder};
    double firstMegabytes = 0.0;
    double laterMegabytes = 0.0;
    double headlessMegabytes = 0.0;
    for (auto _ : state) {
        rusage first{};
        rusage later{};
        rusage alone{};
        if (!RunWindowed(minute, first, true) || !RunWindowed(minute, later, true) ||
            !RunWindowed(headless, alone)) {
            state.SkipWithError("the executable failed");
            break;
        }
        firstMegabytes = static_cast<double>(first.ru_maxrss) / 1024.0;
        laterMegabytes = static_cast<double>(later.ru_maxrss) / 1024.0;
        headlessMegabytes = static_cast<double>(alone.ru_maxrss) / 1024.0;
    }
    state.counters["peak_rss_MB"] = laterMegabytes;
    state.counters["first_start_peak_rss_MB"] = firstMegabytes;
    state.counters["headless_peak_rss_MB"] = headlessMegabytes;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_ResidentMemoryDuringMatch)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
