#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "engine/math/Vec2.h"

struct SDL_Renderer;
struct SDL_Window;

// The game's desktop window and its renderer: portrait, resizable, high-DPI aware. The
// renderer is chosen by RendererChoice: the display's accelerated one with vsync, unless
// OpenGL runs on the CPU there, else SDL's software renderer (which then draws straight into
// the window's pixels).
class SdlWindow {
    struct Opened {};

public:
    static constexpr int defaultWidth = 540;
    static constexpr int defaultHeight = 960;

    // Why no window can be shown, or none: without a display (no DISPLAY or
    // WAYLAND_DISPLAY) SDL would fall back to drawing off screen, and a game nobody sees
    // would run until killed, unless that driver is asked for (SDL_VIDEODRIVER).
    static std::optional<std::string> NoDisplay();
    // Needs SDL's video subsystem; one line saying what failed. `rendererMemory` is the
    // file the renderer choice is remembered in (none: measured at every start).
    static engine::Result<std::unique_ptr<SdlWindow>> Open(
        const std::string& title,
        const std::optional<std::filesystem::path>& rendererMemory = std::nullopt,
        int width = defaultWidth, int height = defaultHeight);
    SdlWindow(Opened, SDL_Window* window, SDL_Renderer* renderer, std::string rendererDescription);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window& window() const { return *window_; }
    SDL_Renderer& renderer() const { return *renderer_; }
    uint32_t id() const;
    // The renderer waits for the display's refresh when presenting.
    bool vsync() const;
    // Which renderer draws, and why it was chosen.
    const std::string& rendererDescription() const { return rendererDescription_; }

    // The drawable size in pixels: the window's size times the display's scale.
    void OutputSize(int& width, int& height) const;
    // Drawable pixels per window point, which mouse positions are given in.
    engine::Vec2 PointScale() const;

    // Switches waiting for the display's refresh on or off; false when the renderer
    // cannot.
    bool SetVsync(bool on);
    void ToggleFullscreen();
    bool fullscreen() const;
    void Present();

private:
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::string rendererDescription_;
    // The size to go back to from fullscreen.
    int windowedWidth_ = defaultWidth;
    int windowedHeight_ = defaultHeight;
};
