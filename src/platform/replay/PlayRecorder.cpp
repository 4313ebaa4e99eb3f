/*
 * Gathers what happens around a frame into one pending frame and hands it to the sinks when the
 * engine announces the frame's input. Pauses and screen changes collect as notices between frames;
 * OnFrameInput then adds the clock, the frame time and the queued events, formats the line and
 * starts the next frame. Screen and clock are kept as differences from the last look, so the last
 * values are updated only after the comparison.
 */
#include "platform/replay/PlayRecorder.h"

#include "engine/core/Engine.h"
#include "platform/replay/RecordingSink.h"

PlayRecorder::PlayRecorder(engine::Engine& engine, double fixedFrameTime)
    : engine_(engine),
      fixedFrameTime_(fixedFrameTime),
      lastClock_(engine.clock().reading()),
      lastWidth_(engine.screen().width()),
      lastHeight_(engine.screen().height()),
      lastSafeArea_(engine.screen().safeArea()) {
    frame_.Clear(0);
    line_.reserve(256);
    frameInput_ =
        engine.OnFrameInput().Subscribe([this](double frameTime) { OnFrameInput(frameTime); });
    pause_ =
        engine.OnApplicationPause().Subscribe([this](bool paused) { OnApplicationPause(paused); });
}

void PlayRecorder::NoteScreen() {
    const engine::Screen& screen = engine_.screen();
    if (screen.width() != lastWidth_ || screen.height() != lastHeight_) {
        ReplayFrame::Notice notice;
        notice.kind = ReplayFrame::NoticeKind::ScreenSize;
        notice.width = screen.width();
        notice.height = screen.height();
        frame_.notices.push_back(notice);
        lastWidth_ = screen.width();
        lastHeight_ = screen.height();
        // A new size makes the whole screen safe until the platform says otherwise.
        lastSafeArea_ = engine::Rect(0.0f, 0.0f, static_cast<float>(lastWidth_),
                                     static_cast<float>(lastHeight_));
    }
    // Going from 800x600 to 1024x768 with the whole screen safe gives a size notice alone; a safe
    // area of 0,40,1024,728 adds a second notice after it.
    if (screen.safeArea() != lastSafeArea_) {
        ReplayFrame::Notice notice;
        notice.kind = ReplayFrame::NoticeKind::SafeArea;
        notice.area = screen.safeArea();
        frame_.notices.push_back(notice);
        lastSafeArea_ = screen.safeArea();
    }
}

void PlayRecorder::OnApplicationPause(bool paused) {
    // Screen changes made before the pause must stand before it in the line.
    NoteScreen();
    ReplayFrame::Notice notice;
    notice.kind = paused ? ReplayFrame::NoticeKind::Pause : ReplayFrame::NoticeKind::Resume;
    frame_.notices.push_back(notice);
}

void PlayRecorder::OnFrameInput(double frameTime) {
    NoteScreen();
    const engine::Clock::Reading& clock = engine_.clock().reading();
    frame_.clockAdvance = (clock.utc - lastClock_.utc).count();
    if (clock.zoneOffset != lastClock_.zoneOffset) {
        frame_.zoneOffset = clock.zoneOffset.count();
    }
    lastClock_ = clock;
    if (frameTime != fixedFrameTime_) {
        frame_.frameTime = frameTime;
    }
    const std::vector<engine::Input::Event>& queued = engine_.input().queued();
    frame_.events.assign(queued.begin(), queued.end());
    line_.clear();
    if (!frame_.Empty()) {
        frame_.AppendLine(line_);
    }
    // The sinks are called with an empty line too, so they learn the number and time of frames
    // that need none.
    for (RecordingSink* sink : sinks_) {
        sink->OnFrame(frame_.index, frameTime, line_);
    }
    frame_.Clear(frame_.index + 1);
}
