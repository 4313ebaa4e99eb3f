#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

// Which of SDL's renderers the window draws with, chosen by measurement. The display's
// accelerated renderer (with vsync) is the first choice, unless what accelerates it is an
// OpenGL rasteriser that runs on the CPU (Mesa's llvmpipe, softpipe or swrast, as under
// Xvfb or in a virtual machine): SDL's software renderer is then faster per frame, starts
// sooner and holds a tenth of the memory, so it is used instead. The offscreen video driver
// always gets the software renderer (its GL only emulates a display).
//
// Finding out what accelerates the display means loading OpenGL (tens of milliseconds, and
// a CPU rasteriser keeps some 75 MB for as long as its process lives), so it is done by
// bellhop-renderer-probe, a small program beside the game's executable (in the game's
// own process only when that is missing), and the answer is remembered in a small file,
// per video driver, display and SDL version: later starts go straight to the renderer it
// names. A probe that hangs is given up after 5 s (software, nothing remembered). Deleting
// the file measures again; setting SDL_RENDER_DRIVER picks a renderer by hand (and nothing
// is remembered).
class RendererChoice {
public:
    // A renderer for `window`, or null (SDL's error says why); `description` says which and
    // why, for the log.
    static SDL_Renderer* Make(SDL_Window& window,
                              const std::optional<std::filesystem::path>& memory,
                              std::string& description);
    // Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser on the CPU.
    static bool IsSoftwareGl(std::string_view glRenderer);
    // What the remembered answer is kept under: the video driver, the display and SDL's
    // version, so that another display or library measures again.
    static std::string MemoryKey();

    // What the probe found.
    struct Probe {
        enum class Outcome { Measured, NoOpenGl, Hung, Missing };
        Outcome outcome = Outcome::Missing;
        std::string glRenderer;
    };
};
