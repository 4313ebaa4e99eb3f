/*
 * Runs the game in a desktop window, from the checks before the start to the last screenshot.
 * Check finds the font and loads the script that Play later uses, so it has to come first; Open
 * creates SDL's context and the window, and Run opens them if that has not happened, plays and
 * closes both. In Play a frame goes from events to game step, drawing, presenting, screenshots and
 * the wait for the next one. Failures travel up as a text, with nullopt meaning success.
 */
#include "platform/sdl/WindowFront.h"

#include <SDL.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Subscription.h"
#include "platform/FrameCore.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/RasterCache.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// The steady clock keeps frame times unaffected when the system's time of day is changed.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

engine::Vec2 ScreenSize(const engine::Engine& engine) {
    return {static_cast<float>(engine.screen().width()),
            static_cast<float>(engine.screen().height())};
}

// The play area's pixels into a PNG through the software renderer; the camera is kept
// for the next screenshot while the play area keeps its size.
std::optional<std::string> TakeScreenshot(engine::Engine& engine, const Letterbox& box,
                                          const std::filesystem::path& font,
                                          const std::optional<PhoneCutouts>& cutouts,
                                          std::unique_ptr<Screenshot>& camera,
                                          const std::filesystem::path& file) {
    if (!camera || camera->width() != box.width() || camera->height() != box.height()) {
        // The old camera is released before the new one opens. If opening fails, `camera` stays
        // null and the next screenshot tries again.
        camera.reset();
        engine::Result<std::unique_ptr<Screenshot>> opened =
            Screenshot::Open(box.width(), box.height(), font);
        if (!opened) {
            return opened.Error();
        }
        camera = std::move(opened).Value();
        camera->SetCutouts(cutouts);
    }
    return camera->Take(engine.drawList(), ScreenSize(engine), file);
}

// Hands the events that came since the last frame to where they belong: F11 to the window,
// a new size to `relayout`, the rest to the game's input (none while a replay plays). False
// once the window is closed.
template <typename Relayout>
bool PumpEvents(SdlWindow& window, SdlInput* input, const Relayout& relayout) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            // The loop goes on after a quit, so the queue is emptied before the caller hears of
            // it.
            open = false;
        } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                   event.key.keysym.scancode == SDL_SCANCODE_F11) {
            window.ToggleFullscreen();
        } else if (event.type == SDL_WINDOWEVENT &&
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            relayout();
        } else if (input != nullptr) {
            input->Handle(event);
        }
    }
    return open;
}

}  // namespace

std::optional<std::string> WindowFront::Check() {
    if (std::optional<std::string> missing = SdlWindow::NoDisplay()) {
        return missing;
    }
    engine::Result<std::filesystem::path> font = FontLocator::Find();
    if (!font) {
        return font.Error();
    }
    font_ = font.Value();
    if (options_.inputScript) {
        engine::Result<InputScript> loaded = InputScript::Load(*options_.inputScript);
        if (!loaded) {
            return loaded.Error();
        }
        script_.emplace(std::move(loaded).Value());
    }
    return std::nullopt;
}

WindowFront::WindowFront(Options options) : options_(std::move(options)) {}

// Defined here, where SdlContext and SdlWindow are complete types; the header only declares them,
// and unique_ptr needs the full type to delete.
WindowFront::~WindowFront() = default;

std::optional<std::string> WindowFront::Open() {
    // Run calls this again after an earlier Open, which must not create a second window.
    if (window_) {
        return std::nullopt;
    }
    engine::Result<std::unique_ptr<SdlContext>> sdl =
        SdlContext::Open(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    if (!sdl) {
        // A machine whose game controllers cannot be reached still gets the window.
        sdl = SdlContext::Open(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (!sdl) {
        return sdl.Error();
    }
    const std::optional<std::filesystem::path>& cache = options_.cacheFolder;
    engine::Result<std::unique_ptr<SdlWindow>> opened =
        SdlWindow::Open("Bellhop", cache ? std::optional<std::filesystem::path>(*cache / "renderer")
                                         : std::nullopt);
    if (!opened) {
        return opened.Error();
    }
    // The members are set only once both parts exist. When the window fails, the local context is
    // released on return and a later Open starts afresh.
    sdl_ = std::move(sdl).Value();
    window_ = std::move(opened).Value();
    return std::nullopt;
}

std::optional<std::string> WindowFront::Run(FrameCore& core) {
    if (std::optional<std::string> failed = Open()) {
        return failed;
    }
    // The renderer, input and sound are locals of Play, so they are gone before the window and
    // then the SDL context are released.
    std::optional<std::string> failed = Play(core);
    // The window closes with the run, as the player ends it.
    window_.reset();
    sdl_.reset();
    return failed;
}

std::optional<std::string> WindowFront::Play(FrameCore& core) {
    engine::Engine& engine = core.engine();
    const std::optional<std::filesystem::path>& cache = options_.cacheFolder;
    SdlWindow& window = *window_;
    engine.log().Info("drawing with the " + window.rendererDescription());
    engine::Result<std::unique_ptr<DrawListRenderer>> made = DrawListRenderer::Open(
        window.renderer(), font_,
        cache ? RasterCache::Open(*cache / "pictures", engine.log()) : nullptr);
    if (!made) {
        return made.Error();
    }
    DrawListRenderer& renderer = *made.Value();
    SdlInput input(engine);
    // Nothing below refers to `sound`; it is held here so that the output lives until Play
    // returns.
    std::unique_ptr<SdlAudioOutput> sound = SdlAudioOutput::Open(engine, options_.soundsFolder);
    std::unique_ptr<Screenshot> camera;
    // A stand-by value: the first `relayout`, before the loop, replaces it with the window's real
    // fit.
    Letterbox box = Letterbox::Fit(1, 1);
    auto relayout = [&] {
        int width = 0;
        int height = 0;
        window.OutputSize(width, height);
        Letterbox fitted = Letterbox::Fit(width, height);
        // The mapping is renewed on every call, even when the play area keeps its size and the
        // caches below can stay.
        input.SetMapping(fitted, window.PointScale());
        if (fitted.width() != box.width() || fitted.height() != box.height()) {
            if (!options_.replaying) {
                engine.screen().SetSize(fitted.width(), fitted.height());
                if (options_.cutouts) {
                    engine.screen().SetSafeArea(
                        options_.cutouts->SafeArea(fitted.width(), fitted.height()));
                }
            }
            renderer.ClearCaches();
        }
        box = fitted;
    };
    relayout();

    // Mail and web links open in the desktop's own programs; a scripted run (a test) and a
    // replay only log them.
    engine::Subscription openURL;
    if (!script_ && !options_.replaying) {
        openURL = engine.application().OnOpenURL().Subscribe([&engine](std::string_view url) {
            // The string_view need not end in a null character, so it is copied into a string for
            // SDL.
            if (SDL_OpenURL(std::string(url).c_str()) != 0) {
                engine.log().Warning("Cannot open " + std::string(url) + ": " + SDL_GetError());
            }
        });
    }
    if (script_) {
        // A scripted run goes as fast as it can draw.
        window.SetVsync(false);
    }
    // Built after the vsync change above, because the pacer is given the window's setting at this
    // point.
    FramePacer pacer(window.vsync(), options_.frameTime);
    int64_t frame = 0;
    bool more = true;
    while (more) {
        std::vector<std::filesystem::path> screenshots;
        if (script_) {
            // The script feeds SDL's queue before PumpEvents empties it, so its events count in
            // this same frame; the first frame is number 0.
            screenshots = script_->Feed(frame, box, window.PointScale(), window.id());
        }
        if (!PumpEvents(window, options_.replaying ? nullptr : &input, relayout)) {
            // Closing the window skips the step and the drawing, but the screenshot after the loop
            // is still taken, from the last draw list.
            break;
        }
        // When this returns false, the frame is still drawn and presented before the loop ends.
        more = core.Frame(script_ ? options_.frameTime : pacer.BeginFrame(Now()));
        ++frame;
        if (std::optional<std::string> error =
                renderer.Draw(engine.drawList(), box, ScreenSize(engine))) {
            return error;
        }
        // Drawn after the game's picture and before Present, so the cutouts lie on top of it.
        if (options_.cutouts) {
            options_.cutouts->Draw(window.renderer(), box);
        }
        window.Present();
        // The draw list is still the one just presented, so the file shows this frame.
        for (const std::filesystem::path& file : screenshots) {
            if (std::optional<std::string> error =
                    TakeScreenshot(engine, box, font_, options_.cutouts, camera, file)) {
                return error;
            }
        }
        // There is no next frame to wait for after the last one, and a scripted run does not wait
        // at all.
        if (more && !script_) {
            std::this_thread::sleep_for(
                std::chrono::duration<double>(pacer.WaitAfterPresent(Now())));
        }
    }
    if (options_.screenshot) {
        return TakeScreenshot(engine, box, font_, options_.cutouts, camera, *options_.screenshot);
    }
    return std::nullopt;
}
