/*
 * Adds up frame times and engine work in Update, hidden or shown, and turns them into a text of
 * averages about twice a second. Refresh writes the text and, once the window is full, starts a
 * new one; SetShown calls it too, so that the text is current on opening. Awake claims the run's
 * single slot, and an instance that fails to get it neither counts nor releases.
 */
#include "frontend/FrameStatsOverlay.h"

#include <algorithm>
#include <cstdio>

#include "common/SceneInstance.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

FrameStatsOverlay* FrameStatsOverlay::Instance() {
    return SceneInstance<FrameStatsOverlay>::Get();
}

void FrameStatsOverlay::Awake() {
    if (!SceneInstance<FrameStatsOverlay>::Claim(*this)) {
        duplicate_ = true;
        return;
    }
    engine().DontDestroyOnLoad(gameObject());
    SetShown(false);
}

void FrameStatsOverlay::OnDestroy() {
    // A duplicate never held the slot, so it must leave the holder's claim alone.
    if (!duplicate_) {
        SceneInstance<FrameStatsOverlay>::Release(*this);
    }
}

bool FrameStatsOverlay::shown() const {
    return panel != nullptr && panel->activeSelf();
}

void FrameStatsOverlay::SetShown(bool show) {
    if (panel == nullptr) {
        return;
    }
    panel->SetActive(show);
    if (show) {
        Refresh();
    }
}

void FrameStatsOverlay::Update() {
    if (duplicate_) {
        return;
    }
    engine::Engine& host = engine();
    if (host.input().GetKeyDown(engine::Key::F3)) {
        Toggle();
    }
    // This frame's time, and the work of the frame before (this one is not done yet).
    double frame = host.time().unscaledDeltaTime();
    ++frames_;
    frameSeconds_ += frame;
    worstFrame_ = std::max(worstFrame_, frame);
    workSeconds_ += host.lastStepSeconds();
    if (frameSeconds_ >= refreshSeconds) {
        Refresh();
    }
}

// Opening in mid-window writes the means so far and keeps counting, since the totals reset only
// when the window is full. For example, 30 frames over 0.5 s give a mean of 16.7 ms and 60 fps.
// The frame count check also prevents a division by zero.
void FrameStatsOverlay::Refresh() {
    if (frames_ > 0 && statsText != nullptr && shown()) {
        const engine::DrawList& drawn = engine().drawList();
        statsText->SetText(StatsText(frameSeconds_ / frames_, worstFrame_, workSeconds_ / frames_,
                                     drawn.world().size() + drawn.ui().size(),
                                     engine().liveObjectCount()));
    }
    // Done even when nothing was written, so a hidden overlay does not gather an ever longer
    // window.
    if (frameSeconds_ >= refreshSeconds) {
        frames_ = 0;
        frameSeconds_ = 0.0;
        worstFrame_ = 0.0;
        workSeconds_ = 0.0;
    }
}

std::string FrameStatsOverlay::StatsText(double meanFrameSeconds, double worstFrameSeconds,
                                         double workSeconds, size_t drawCommands,
                                         size_t liveObjects) {
    double rate = meanFrameSeconds > 0.0 ? 1.0 / meanFrameSeconds : 0.0;
    char text[256];
    std::snprintf(text, sizeof(text),
                  "frame %.1f ms (%.0f fps), worst %.1f ms\nwork %.2f ms a frame\n"
                  "%zu draw commands\n%zu live objects",
                  meanFrameSeconds * 1000.0, rate, worstFrameSeconds * 1000.0, workSeconds * 1000.0,
                  drawCommands, liveObjects);
    return text;
}
