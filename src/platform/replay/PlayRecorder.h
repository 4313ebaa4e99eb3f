#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Subscription.h"
#include "engine/math/Rect.h"
#include "platform/replay/ReplayFrame.h"

namespace engine {
class Engine;
}

class RecordingSink;

// Records what every frame of a run runs on, at the one place all of it reaches the game:
// the engine's input model as the frame starts (what the platform and the built-in player
// queued), the pause notifications and the screen's size and safe area the platform sets
// between frames, the clock's reading and the real frame time. So every front records the
// same way, and a replay fed the same gives the same frames. Each frame becomes one line
// (ReplayFrame) handed to the sinks; a frame of the fixed frame time with nothing else to
// say has none.
//
// In steady play a frame costs a few comparisons and, when it has a line, its formatting
// into a string that keeps its room: nothing is allocated.
class PlayRecorder {
public:
    // Starts from the engine as it is now, which the head of the recording describes
    // (StartState); `fixedFrameTime` is the head's frame time.
    PlayRecorder(engine::Engine& engine, double fixedFrameTime);
    PlayRecorder(const PlayRecorder&) = delete;
    PlayRecorder& operator=(const PlayRecorder&) = delete;

    // The sink must outlive the recorder or the engine's frames.
    void AddSink(RecordingSink& sink) { sinks_.push_back(&sink); }
    // Frames recorded so far.
    int64_t frames() const { return frame_.index; }

private:
    void OnFrameInput(double frameTime);
    void OnApplicationPause(bool paused);
    // A new screen size or safe area since the last look becomes a notice.
    void NoteScreen();

    engine::Engine& engine_;
    double fixedFrameTime_;
    std::vector<RecordingSink*> sinks_;
    // The frame to come: notices gather here between frames.
    ReplayFrame frame_;
    std::string line_;
    engine::Clock::Reading lastClock_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    engine::Rect lastSafeArea_;
    engine::Subscription frameInput_;
    engine::Subscription pause_;
};
