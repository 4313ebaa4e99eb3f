#pragma once

#include <optional>
#include <string>

class FrameCore;

// A platform's front end for one run: the window on the desktop, the headless runner, and
// (next) the browser's canvas. The app picks one, checks it, boots the game and lets it run
// the frames; the run's report and the quit notification are the app's (GameRun).
class Front {
public:
    virtual ~Front() = default;

    // What can fail before the game boots (no display, no font, an unreadable test
    // script): one line saying what, or none.
    virtual std::optional<std::string> Check() = 0;
    // Opens the devices the first frame needs (the window) while the game loads on another
    // thread, so it touches nothing of the game; one line saying what failed, or none. Run
    // opens what was not opened here.
    virtual std::optional<std::string> Open() { return std::nullopt; }
    // Runs the core's frames (see FrameCore) until the run is over or the player closes the
    // game; one line naming what failed (a picture, a screenshot file), or none.
    virtual std::optional<std::string> Run(FrameCore& core) = 0;
};
