/*
 * Open creates the window, has RendererChoice make a renderer for it, and hands both to an object
 * that owns them from then on. The other methods ask SDL for the current state rather than caching
 * it, so sizes, vsync and fullscreen follow changes made outside this class. Only the size to
 * restore after fullscreen is remembered. Sizes come in two units, window points and drawable
 * pixels, and PointScale converts between them.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <utility>

#include "platform/sdl/RendererChoice.h"

// One non-empty variable is enough to go ahead; a variable set to an empty string counts as not
// set.
std::optional<std::string> SdlWindow::NoDisplay() {
    for (const char* variable : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return std::nullopt;
        }
    }
    return std::string(
        "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set): run with "
        "--headless, or set SDL_VIDEODRIVER=offscreen to draw off screen");
}

engine::Result<std::unique_ptr<SdlWindow>> SdlWindow::Open(
    const std::string& title, const std::optional<std::filesystem::path>& rendererMemory, int width,
    int height) {
    using Failure = engine::Result<std::unique_ptr<SdlWindow>>;
    // A software renderer draws into the window's own pixels instead of through a second,
    // accelerated copy: much faster per frame, and quicker to start.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // Default priority lets a value from the environment win. SDL reads this hint when a texture
    // is created, so it has to be set before the first one.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_SCALE_QUALITY, "linear", SDL_HINT_DEFAULT);
    SDL_Window* window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (window == nullptr) {
        return Failure::Failure(std::string("cannot open the window: ") + SDL_GetError());
    }
    // The same 9:16 shape as the default 540 by 960.
    SDL_SetWindowMinimumSize(window, 90, 160);
    std::string description;
    SDL_Renderer* renderer = RendererChoice::Make(*window, rendererMemory, description);
    if (renderer == nullptr) {
        // The message is copied before the window is destroyed, as later SDL calls may replace it.
        std::string error = std::string("cannot draw in the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return Failure::Failure(error);
    }
    return std::make_unique<SdlWindow>(Opened{}, window, renderer, std::move(description));
}

SdlWindow::SdlWindow(Opened, SDL_Window* window, SDL_Renderer* renderer,
                     std::string rendererDescription)
    : window_(window), renderer_(renderer), rendererDescription_(std::move(rendererDescription)) {}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

uint32_t SdlWindow::id() const {
    return SDL_GetWindowID(window_);
}

// A renderer that cannot be queried counts as not waiting.
bool SdlWindow::vsync() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

void SdlWindow::OutputSize(int& width, int& height) const {
    // The fallback is in points, which makes PointScale come out as 1.
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
        SDL_GetWindowSize(window_, &width, &height);
    }
}

engine::Vec2 SdlWindow::PointScale() const {
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    int pixelsWide = 0;
    int pixelsHigh = 0;
    OutputSize(pixelsWide, pixelsHigh);
    // A window without a size would divide by zero. Otherwise 1080 pixels over 540 points gives 2.
    if (pointsWide <= 0 || pointsHigh <= 0) {
        return {1.0f, 1.0f};
    }
    return {static_cast<float>(pixelsWide) / static_cast<float>(pointsWide),
            static_cast<float>(pixelsHigh) / static_cast<float>(pointsHigh)};
}

bool SdlWindow::SetVsync(bool on) {
    return SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0;
}

void SdlWindow::ToggleFullscreen() {
    if (fullscreen()) {
        SDL_SetWindowFullscreen(window_, 0);
        // Without a window manager nothing gives the window its old size back.
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        return;
    }
    // The size has to be read before the switch; afterwards it would be the desktop's.
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::fullscreen() const {
    // The desktop fullscreen flag contains this bit, so both kinds of fullscreen are recognised.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::Present() {
    SDL_RenderPresent(renderer_);
}
