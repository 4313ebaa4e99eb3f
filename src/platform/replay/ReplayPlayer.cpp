/*
 * Steps another core with recorded frames in place of live ones. Prepare comes first and restores
 * the start state; each Frame call then applies the line numbered `next_`, if there is one, and
 * runs the core with that line's frame time or the fixed one. `line_` moves only when a line is
 * used, so the lines have to be in rising order of frame number.
 */
#include "platform/replay/ReplayPlayer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "platform/replay/ReplayFile.h"

ReplayPlayer::ReplayPlayer(FrameCore& run, const ReplayFile& replay, int64_t frames)
    : run_(run),
      replay_(replay),
      frames_(std::min(frames, replay.frameCount())),
      clock_(replay.header().start.clock) {}

void ReplayPlayer::Prepare(engine::Engine& engine, const ReplayFile& replay) {
    replay.header().start.Restore(engine);
    engine.input().SetReplaying(true);
}

// Searches from `line_` without moving it, so IsLastFrame can ask about a frame before Frame has
// used its line.
double ReplayPlayer::FrameTimeOf(int64_t index) const {
    const std::vector<ReplayFrame>& lines = replay_.frames();
    size_t at = line_;
    while (at < lines.size() && lines[at].index < index) {
        ++at;
    }
    if (at < lines.size() && lines[at].index == index && lines[at].frameTime) {
        return *lines[at].frameTime;
    }
    return replay_.header().frameTime;
}

bool ReplayPlayer::Frame(double /*frameTime*/) {
    engine::Engine& engine = run_.engine();
    const std::vector<ReplayFrame>& lines = replay_.frames();
    const ReplayFrame* recorded = nullptr;
    if (line_ < lines.size() && lines[line_].index == next_) {
        recorded = &lines[line_++];
    }
    double frameTime = replay_.header().frameTime;
    if (recorded != nullptr) {
        for (const ReplayFrame::Notice& notice : recorded->notices) {
            switch (notice.kind) {
                case ReplayFrame::NoticeKind::ScreenSize:
                    engine.screen().SetSize(notice.width, notice.height);
                    break;
                case ReplayFrame::NoticeKind::SafeArea:
                    engine.screen().SetSafeArea(notice.area);
                    break;
                case ReplayFrame::NoticeKind::Pause:
                    engine.SendApplicationPause(true);
                    break;
                case ReplayFrame::NoticeKind::Resume:
                    engine.SendApplicationPause(false);
                    break;
            }
        }
        clock_.utc += std::chrono::milliseconds(recorded->clockAdvance);
        if (recorded->zoneOffset) {
            clock_.zoneOffset = std::chrono::seconds(*recorded->zoneOffset);
        }
        for (const engine::Input::Event& event : recorded->events) {
            engine.input().QueueRecorded(event);
        }
        frameTime = recorded->frameTime.value_or(frameTime);
    }
    // Set before the core runs, so the frame reads recorded time. A frame without a line repeats
    // the last reading.
    engine.clock().Set(clock_);
    ++next_;
    bool more = run_.Frame(frameTime);
    return more && next_ < frames_;
}

bool ReplayPlayer::IsLastFrame(double /*frameTime*/) const {
    // Asked before Frame: of 10 frames, the one with `next_` at 9 is the last.
    return next_ + 1 >= frames_ || run_.IsLastFrame(FrameTimeOf(next_));
}
