#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/Front.h"
#include "platform/sdl/InputScript.h"
#include "platform/sdl/PhoneCutouts.h"

class SdlContext;
class SdlWindow;

// The desktop window's front: opens the 540 x 960 window (while the game boots) and the
// sound device (SdlAudioOutput, once it has), and each
// frame pumps SDL's events (closing the window ends the run, F11 toggles fullscreen, a new
// size lays the play area out again, the rest is the game's input through SdlInput), steps
// the game with the real frame time (FramePacer), draws its draw list letterboxed into the
// window and presents. A screenshot asked for is the last frame through the software
// renderer, at the play area's size. Mail and web links the game opens go to the desktop's
// own programs (only logged in a scripted run).
//
// A replay is drawn in the window at its own pace, as recorded, whatever the person at the
// window does but close it or press F11.
//
// A run with an input script (for tests) plays exactly what its script says: the script's
// events go into SDL's own queue at their frames, each frame steps the fixed frame time
// without waiting for the display, and the script's screenshots are taken once their frame
// is drawn.
class WindowFront final : public Front {
public:
    struct Options {
        // The fixed frame time: a scripted run's step, and the pacer's frame without vsync.
        double frameTime = 1.0 / 60.0;
        std::optional<std::filesystem::path> inputScript;
        std::optional<std::filesystem::path> screenshot;
        // A simulated phone's notch and corners (--safe-area): the safe area it leaves,
        // drawn over every frame and screenshot.
        std::optional<PhoneCutouts> cutouts;
        // Where the build put the rendered music and effects.
        std::filesystem::path soundsFolder;
        // What the window can make again (the renderer it measured, rasterised pictures);
        // none: nothing is kept.
        std::optional<std::filesystem::path> cacheFolder;
        // The core plays a recording (ReplayPlayer), which brings its own input, screen
        // size and pauses: the window hands the game none of its devices' events, leaves the
        // engine's screen alone (drawing it scaled into the window) and only logs links.
        bool replaying = false;
    };

    explicit WindowFront(Options options);
    ~WindowFront() override;

    // A display, the font, and the input script when there is one.
    std::optional<std::string> Check() override;
    // SDL's video and the window with its renderer: most of a start's time, spent while the
    // game loads.
    std::optional<std::string> Open() override;
    std::optional<std::string> Run(FrameCore& core) override;

private:
    // The frames in the open window.
    std::optional<std::string> Play(FrameCore& core);

    Options options_;
    std::unique_ptr<SdlContext> sdl_;
    std::unique_ptr<SdlWindow> window_;
    std::filesystem::path font_;
    std::optional<InputScript> script_;
};
