/*
 * Runs the game in an SDL window, from the first checks to the exit code. Run makes the checks
 * that need no window first (display, font, input script), then boots the engine and opens SDL,
 * the window, the renderer, input and sound on top of it. Each frame then goes one way: script and
 * device events into the engine, one step, the draw list onto the window, and the same list again
 * into the screenshots that are due. The letterbox box ties these together: relayout renews it
 * when the window's size changes, and input, drawing and screenshots all work from it.
 */
#include "app/WindowRunner.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameBoot.h"
#include "autoplay/AutoPlayer.h"
#include "engine/core/Engine.h"
#include "match/GameManager.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/InputScript.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// Seconds on the steady clock, which a change of the system time does not move. Only the
// difference between two readings means something, so both of the pacer's calls have to be given
// this clock.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Read afresh for every draw, since relayout may have changed the screen's size. The window and
// the screenshots both pass it along with the same draw list.
engine::Vec2 ScreenSize(const engine::Engine& engine) {
    return {static_cast<float>(engine.screen().width()),
            static_cast<float>(engine.screen().height())};
}

// The play area's pixels into a PNG through the software renderer; the camera is kept
// for the next screenshot while the play area keeps its size.
std::optional<std::string> TakeScreenshot(engine::Engine& engine, const Letterbox& box,
                                          const std::filesystem::path& font,
                                          std::unique_ptr<Screenshot>& camera,
                                          const std::filesystem::path& file) {
    // A camera serves one size only: one opened for 540 x 960 is replaced once the box is 270 x
    // 480.
    if (!camera || camera->width() != box.width() || camera->height() != box.height()) {
        // The old camera is freed before the new one opens, so the two never exist together. After
        // a failed Open the next call finds none and tries again.
        camera.reset();
        engine::Result<std::unique_ptr<Screenshot>> opened =
            Screenshot::Open(box.width(), box.height(), font);
        if (!opened) {
            return opened.Error();
        }
        camera = std::move(opened).Value();
    }
    return camera->Take(engine.drawList(), ScreenSize(engine), file);
}

}  // namespace

bool WindowRunner::StartMatchIfMenuIsEmpty(engine::Engine& engine) {
    engine::SceneManager& scenes = engine.scenes();
    const engine::DrawList& drawn = engine.drawList();
    // The draw list is the one the last step left, so this has to be called after Step. The test
    // for a pending load keeps the frames between the request and the scene change from asking for
    // "Gameplay" again.
    if (scenes.activeSceneName() != "MainMenu" || scenes.loadPending() || drawn.view() ||
        !drawn.ui().empty()) {
        return false;
    }
    // The manager makes the change when there is one; the direct load serves a run without it.
    if (GameManager* manager = GameManager::Instance()) {
        manager->ChangeScene("Gameplay");
    } else {
        scenes.LoadScene("Gameplay");
    }
    return true;
}

int WindowRunner::Run(std::ostream& err) {
    if (std::optional<std::string> missing = SdlWindow::NoDisplay()) {
        err << "bellhop: " << *missing << "\n";
        return failed;
    }
    // Looked up before the engine boots, so a machine without a font fails early. The path is
    // needed for the whole run: the window's renderer and each new screenshot camera open it.
    engine::Result<std::filesystem::path> font = FontLocator::Find();
    if (!font) {
        err << "bellhop: " << font.Error() << "\n";
        return failed;
    }
    std::optional<InputScript> script;
    if (options_.inputScript) {
        engine::Result<InputScript> loaded = InputScript::Load(*options_.inputScript);
        if (!loaded) {
            err << "bellhop: " << loaded.Error() << "\n";
            return failed;
        }
        script.emplace(std::move(loaded).Value());
    }
    // Declared before everything that refers to the engine. Locals are destroyed in reverse order,
    // so sound, input, renderer and window go first, then the SDL context, and the engine after
    // them.
    std::unique_ptr<GameBoot> boot = GameBoot::Start(options_, err);
    if (!boot) {
        return failed;
    }
    engine::Engine& engine = boot->engine();

    engine::Result<std::unique_ptr<SdlContext>> sdl =
        SdlContext::Open(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    if (!sdl) {
        // A machine whose game controllers cannot be reached still gets the window.
        sdl = SdlContext::Open(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    // When both attempts failed, the error printed is that of the second, the one without
    // controllers.
    if (!sdl) {
        err << "bellhop: " << sdl.Error() << "\n";
        return failed;
    }
    engine::Result<std::unique_ptr<SdlWindow>> opened = SdlWindow::Open("Bellhop");
    if (!opened) {
        err << "bellhop: " << opened.Error() << "\n";
        return failed;
    }
    SdlWindow& window = *opened.Value();
    engine::Result<std::unique_ptr<DrawListRenderer>> made =
        DrawListRenderer::Open(window.renderer(), font.Value());
    if (!made) {
        err << "bellhop: " << made.Error() << "\n";
        return failed;
    }
    DrawListRenderer& renderer = *made.Value();
    SdlInput input(engine);
    // Held only so that the output stays open until Run returns. The pointer is not tested, so a
    // run without sound is not stopped here.
    std::unique_ptr<SdlAudioOutput> sound = SdlAudioOutput::Open(engine, BELLHOP_SOUNDS_DIR);
    std::unique_ptr<Screenshot> camera;
    // Only a first value for relayout to compare with; the call below replaces it before any
    // frame.
    Letterbox box = Letterbox::Fit(1, 1);
    // Fits the play area to the window's output size. The input mapping is renewed on every call,
    // but the engine's screen size and the renderer's caches are touched only when the fitted
    // width or height differs from the old box, which is why `box` is assigned last.
    auto relayout = [&] {
        int width = 0;
        int height = 0;
        window.OutputSize(width, height);
        Letterbox fitted = Letterbox::Fit(width, height);
        input.SetMapping(fitted, window.PointScale());
        if (fitted.width() != box.width() || fitted.height() != box.height()) {
            engine.screen().SetSize(fitted.width(), fitted.height());
            renderer.ClearCaches();
        }
        box = fitted;
    };
    relayout();

    // Nothing in the loop calls the player; it is given the engine once and has to stay alive
    // until the loop is over.
    std::optional<AutoPlayer> player;
    if (options_.autoplay) {
        player.emplace(engine);
    }
    if (script) {
        // A scripted run goes as fast as it can draw.
        window.SetVsync(false);
    }
    // Built after the vsync change above, because it takes the window's setting as it stands at
    // this moment.
    FramePacer pacer(window.vsync(), options_.fixedDeltaTime);
    int64_t frames = 0;
    double simSeconds = 0.0;
    bool running = true;
    while (running) {
        std::vector<std::filesystem::path> screenshots;
        if (script) {
            // Called before the queue is polled, so any events it posts are handled in this same
            // frame. The number passed is that of frames already done: the first call gets 0.
            screenshots = script->Feed(frames, box, window.PointScale(), window.id());
        }
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) {
                // The rest of the queue is still drained after a quit event, but no further step
                // runs.
                running = false;
            } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                       event.key.keysym.scancode == SDL_SCANCODE_F11) {
                window.ToggleFullscreen();
            } else if (event.type == SDL_WINDOWEVENT &&
                       event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                relayout();
            } else {
                input.Handle(event);
            }
        }
        if (!running) {
            break;
        }
        double step = script ? options_.fixedDeltaTime : pacer.BeginFrame(Now());
        // Only the engine's copy of the step is narrowed to float; simSeconds adds up the double.
        engine.Step(static_cast<float>(step));
        ++frames;
        simSeconds += step;
        if (!script) {
            StartMatchIfMenuIsEmpty(engine);
        }
        if (std::optional<std::string> error =
                renderer.Draw(engine.drawList(), box, ScreenSize(engine))) {
            err << "bellhop: " << *error << "\n";
            return failed;
        }
        window.Present();
        // No step comes between Present and this loop, so each PNG shows the draw list that was
        // just presented.
        for (const std::filesystem::path& file : screenshots) {
            if (std::optional<std::string> error =
                    TakeScreenshot(engine, box, font.Value(), camera, file)) {
                err << "bellhop: " << *error << "\n";
                return failed;
            }
        }
        // Tested after the frame, so a limit of 0 still gives one frame. The 1e-9 absorbs
        // rounding: ten steps of 0.1 add up to 0.9999999999999999, which would otherwise miss a
        // limit of 1 second and run an eleventh frame.
        if ((options_.frames && frames >= *options_.frames) ||
            (options_.seconds && simSeconds >= *options_.seconds - 1e-9)) {
            break;
        }
        if (!script) {
            // The clock is read again because drawing and presenting have taken time since
            // BeginFrame. A wait of zero or less returns at once.
            std::this_thread::sleep_for(
                std::chrono::duration<double>(pacer.WaitAfterPresent(Now())));
        }
    }
    engine.SendApplicationQuit();
    if (options_.screenshot) {
        if (std::optional<std::string> error =
                TakeScreenshot(engine, box, font.Value(), camera, *options_.screenshot)) {
            err << "bellhop: " << *error << "\n";
            return failed;
        }
    }
    return boot->Finish(frames, simSeconds, err);
}
