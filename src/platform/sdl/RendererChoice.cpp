/*
 * Settles which SDL renderer a window gets by trying the cheapest answers first and measuring only
 * when they give none. Make goes through the offscreen driver, a renderer set by hand and the
 * remembered file, then runs the probe as a child process. If the probe cannot name a GL renderer,
 * Make creates an accelerated one and asks that instead. Every fallback goes through one lambda,
 * which rewrites the description, so the log text matches the renderer returned. The remembered
 * file holds two lines, key and answer, and a key that differs counts as no answer.
 */
#include "platform/sdl/RendererChoice.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

extern char** environ;

namespace {

constexpr unsigned glRendererName = 0x1F01;  // GL_RENDERER
constexpr const char* software = "software";
constexpr const char* accelerated = "accelerated";

// Only A to Z change, so the result does not depend on the locale.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// The remembered answer for this key, if any.
std::optional<std::string> Remembered(const std::filesystem::path& file, const std::string& key) {
    std::ifstream in(file);
    std::string storedKey;
    std::string answer;
    // A missing file, a short one, another key or an unknown word all end here, and the caller
    // measures again.
    if (!std::getline(in, storedKey) || !std::getline(in, answer) || storedKey != key ||
        (answer != software && answer != accelerated)) {
        return std::nullopt;
    }
    return answer;
}

// Written beside and renamed into place, so that a start never reads half an answer.
void Remember(const std::filesystem::path& file, const std::string& key, const char* answer) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::filesystem::path partial = file;
    // Appends to the whole name, so "choice" becomes "choice.new" in the same folder; a rename
    // replaces the old file in one step only within one filesystem.
    partial += ".new";
    {
        std::ofstream out(partial, std::ios::trunc);
        out << key << "\n" << answer << "\n";
        // Flushed by hand so that a failed write shows before the rename; the previous answer then
        // stays in place.
        if (!out.flush()) {
            std::filesystem::remove(partial, ignored);
            return;
        }
    }
    // The stream has been closed by the end of the block above. A failed rename costs only another
    // measurement at the next start.
    std::filesystem::rename(partial, file, ignored);
}

// The GL_RENDERER string of the GL context a just-made OpenGL renderer left current.
std::string GlRendererString() {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    // A null at either step becomes an empty string, which IsSoftwareGl does not count as
    // software.
    const unsigned char* name = getString != nullptr ? getString(glRendererName) : nullptr;
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// What bellhop-renderer-probe, beside this executable, says the display's OpenGL is.
RendererChoice::Probe RunProbe() {
    using Probe = RendererChoice::Probe;
    std::error_code error;
    // The link names the running executable, so the probe is found whatever the working directory
    // is.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    std::string program = (self.parent_path() / "bellhop-renderer-probe").string();
    if (error || access(program.c_str(), X_OK) != 0) {
        return {Probe::Outcome::Missing, {}};
    }
    int out[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy that adddup2 makes as its
    // standard output does not carry the flag and stays open.
    if (pipe2(out, O_CLOEXEC) != 0) {
        return {Probe::Outcome::Missing, {}};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, read would never report the end of the output and the
    // loop would run until the deadline.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return {Probe::Outcome::Missing, {}};
    }
    // A driver that hangs must not hold the game: a few seconds, then it is given up.
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool timedOut = false;
    while (true) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        pollfd wait{out[0], POLLIN, 0};
        // The time left is worked out afresh each round, so five seconds cover the whole output
        // and not each read. It is tested before poll because a negative timeout would wait
        // forever.
        if (left <= 0 || poll(&wait, 1, static_cast<int>(left)) <= 0) {
            timedOut = true;
            break;
        }
        char buffer[256];
        ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    close(out[0]);
    if (timedOut) {
        // Killed before the wait below, which would otherwise block on a child that hangs.
        kill(pid, SIGKILL);
    }
    int status = 0;
    // Collects the child in every case, so that it does not stay behind as a zombie.
    waitpid(pid, &status, 0);
    if (timedOut) {
        return {Probe::Outcome::Hung, {}};
    }
    // A probe ended by a signal, such as a crash in the driver, counts the same as one that exits
    // with an error.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {Probe::Outcome::NoOpenGl, {}};
    }
    // Without a newline, find returns npos and the whole text is kept.
    text = text.substr(0, text.find('\n'));
    return {Probe::Outcome::Measured, text};
}

}  // namespace

// Looks for a known name anywhere in the string, whatever its case: "llvmpipe (LLVM 15.0.7, 256
// bits)" gives true, an empty string false.
bool RendererChoice::IsSoftwareGl(std::string_view glRenderer) {
    std::string lower = Lower(glRenderer);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (lower.find(cpu) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string RendererChoice::MemoryKey() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* display = std::getenv("WAYLAND_DISPLAY");
    // DISPLAY counts only when WAYLAND_DISPLAY is unset or empty.
    if (display == nullptr || *display == '\0') {
        display = std::getenv("DISPLAY");
    }
    SDL_version version;
    SDL_GetVersion(&version);
    // Gives, for example, "x11 display=:0 sdl=2.28.5". Remembered compares the whole line, so a
    // change in any part measures again.
    return std::string(driver != nullptr ? driver : "") +
           " display=" + (display != nullptr ? display : "") +
           " sdl=" + std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
           std::to_string(version.patch);
}

SDL_Renderer* RendererChoice::Make(SDL_Window& window,
                                   const std::optional<std::filesystem::path>& memory,
                                   std::string& description) {
    const Uint32 acceleratedFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    auto softwareRenderer = [&](const std::string& why) {
        description = "software renderer (" + why + ")";
        return SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE);
    };
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string_view(driver) == "offscreen") {
        return softwareRenderer("offscreen video driver");
    }
    const char* byHand = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (byHand != nullptr && *byHand != '\0') {
        SDL_Renderer* renderer = SDL_CreateRenderer(&window, -1, acceleratedFlags);
        description = std::string("renderer asked for by SDL_RENDER_DRIVER=") + byHand;
        // The fallback overwrites the description set just above.
        return renderer != nullptr ? renderer : softwareRenderer("the one asked for failed");
    }
    std::string key = MemoryKey();
    if (memory) {
        if (std::optional<std::string> answer = Remembered(*memory, key)) {
            if (*answer == software) {
                return softwareRenderer("remembered: OpenGL here runs on the CPU");
            }
            // If this fails, the software renderer serves this start and the remembered answer is
            // left as it is.
            SDL_Renderer* renderer = SDL_CreateRenderer(&window, -1, acceleratedFlags);
            description = "accelerated renderer (remembered)";
            return renderer != nullptr ? renderer : softwareRenderer("no accelerated one");
        }
    }
    // Measured in a process of its own, so that a CPU rasteriser is never loaded into the
    // game; in this one only when the probe is not there.
    Probe probe = RunProbe();
    if (probe.outcome == Probe::Outcome::Hung) {
        return softwareRenderer("OpenGL did not answer; measured again next time");
    }
    if (probe.outcome == Probe::Outcome::Measured && IsSoftwareGl(probe.glRenderer)) {
        if (memory) {
            Remember(*memory, key, software);
        }
        return softwareRenderer("measured: OpenGL here is " + probe.glRenderer + ", on the CPU");
    }
    // Reached when the probe named a GL that is not on the CPU, found no OpenGL, or could not be
    // run.
    SDL_Renderer* renderer = SDL_CreateRenderer(&window, -1, acceleratedFlags);
    if (renderer == nullptr) {
        return softwareRenderer("no accelerated one");
    }
    if (probe.outcome == Probe::Outcome::Measured) {
        if (memory) {
            Remember(*memory, key, accelerated);
        }
        description = "accelerated renderer (OpenGL here is " + probe.glRenderer + ")";
        return renderer;
    }
    SDL_RendererInfo info{};
    std::string name = SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr
                           ? std::string(info.name)
                           : std::string();
    // Matches the start of the name only, so "opengl" and "opengles2" both qualify. Other
    // renderers leave no GL context to ask, and their string stays empty.
    std::string gl = name.rfind("opengl", 0) == 0 ? GlRendererString() : std::string();
    if (IsSoftwareGl(gl)) {
        // SDL allows a window one renderer at a time, so this one must go before the software one
        // is made.
        SDL_DestroyRenderer(renderer);
        if (memory) {
            Remember(*memory, key, software);
        }
        return softwareRenderer("measured: OpenGL here is " + gl + ", on the CPU");
    }
    // An empty GL string also ends here, so a renderer that does not use OpenGL is remembered as
    // accelerated.
    if (memory) {
        Remember(*memory, key, accelerated);
    }
    description = "accelerated renderer " + name + (gl.empty() ? "" : " (" + gl + ")");
    return renderer;
}
