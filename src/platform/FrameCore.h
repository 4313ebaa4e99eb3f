#pragma once

namespace engine {
class Engine;
}

// The game as a platform's front sees it: an engine to feed and draw, stepped one frame at a
// time. The front owns the loop, because it alone knows the clock and the devices; each
// frame it
//  1. hands the device events since the last frame to engine().input() (and a changed
//     window size to engine().screen(), losing and regaining focus to
//     engine().SendApplicationPause),
//  2. calls Frame with the frame time it measured (or the fixed one),
//  3. draws engine().drawList() when drawing is on (the engine draws it in step 6 of the
//     frame); sound needs nothing per frame: the engine's sources call the platform's
//     AudioOutput as they play, stop and change.
// It stops calling once Frame says the run is over, or when the player closes the game.
class FrameCore {
public:
    virtual ~FrameCore() = default;

    virtual engine::Engine& engine() = 0;
    // One frame of the game, `frameTime` seconds of real time (the engine scales it): the
    // engine's eight steps, then the run's own bookkeeping. False once the run has done
    // what it was asked for (its frames or seconds).
    virtual bool Frame(double frameTime) = 0;
    // True when one more frame of `frameTime` seconds would end the run: a front that draws
    // only the last frame switches drawing on for it.
    virtual bool IsLastFrame(double frameTime) const = 0;
};
