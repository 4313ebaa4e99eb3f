/*
 * Runs the developer panel: Awake ties each button to a method, and those methods look up the
 * run's managers at each press, since a manager may be absent. Whether a switch is on is not
 * stored here but read back from the manager or overlay that owns it, so a newly opened panel
 * shows the true state. After a change the switches call ShowControls, which redraws captions,
 * ticks, enabled states and the note together. The panel's own changing state is whether the clear
 * button was already pressed once.
 */
#include "frontend/DevPanel_Ctl.h"

#include <string>

#include "analytics/AnalyticsManager.h"
#include "analytics/FileAnalyticsImpl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/DevManager.h"
#include "frontend/FrameStatsOverlay.h"
#include "frontend/Review_Ctl.h"
#include "progress/PlayerDataManager.h"
#include "progress/VideoAdsManager.h"

DevPanel_Ctl& DevPanel_Ctl::GetInstance(engine::GameObject& parent) {
    return Open<DevPanel_Ctl>(resourcePath, &parent);
}

void DevPanel_Ctl::Awake() {
    BindClick(forceReviewButton, [this] { ShowReviewPopup(); });
    BindClick(addHCButton, [this] { AddHC(); });
    BindClick(simulatedVideoButton, [this] { SwitchSimulatedVideos(); });
    BindClick(analyticsFileButton, [this] { SwitchAnalyticsFile(); });
    BindClick(frameStatsButton, [this] { SwitchFrameStats(); });
    BindClick(saveReplayButton, [this] { SaveReplay(); });
    BindClick(clearDataButton, [this] { ClearAllData(); });
    BindClick(closeButton, [this] { ClosePanel(); });
    ShowControls();
}

void DevPanel_Ctl::ShowReviewPopup() {
    if (Review_Ctl* review = Review_Ctl::Instance()) {
        review->ShowReviewPopup();
    }
}

void DevPanel_Ctl::AddHC() {
    if (!PlayerDataManager::IsOpen()) {
        return;
    }
    PlayerDataManager::AddHardCurrency(hardCurrencyGift);
    if (noteText != nullptr) {
        // This note lasts until the next ShowControls, which writes the analytics path or an empty
        // text over it.
        noteText->SetText("Hard currency: " + std::to_string(PlayerDataManager::HardCurrency()));
    }
}

bool DevPanel_Ctl::SimulatedVideosOn() const {
    const VideoAdsManager* videos = VideoAdsManager::Instance(engine());
    return videos != nullptr && services_.simulatedAdsMediator != nullptr &&
           videos->mediator == services_.simulatedAdsMediator;
}

void DevPanel_Ctl::SwitchSimulatedVideos() {
    VideoAdsManager* videos = VideoAdsManager::Instance(engine());
    if (videos == nullptr || services_.simulatedAdsMediator == nullptr) {
        return;
    }
    videos->SetMediator(SimulatedVideosOn() ? services_.adsMediator
                                            : services_.simulatedAdsMediator);
    ShowControls();
}

std::filesystem::path DevPanel_Ctl::AnalyticsFilePath() const {
    const engine::Application& application = engine().application();
    // A file named by the run wins; otherwise the fixed name is joined to the data folder. An
    // empty path makes ShowControls disable the switch and SwitchAnalyticsFile do nothing.
    if (!application.analyticsFile().empty()) {
        return application.analyticsFile();
    }
    if (application.persistentDataPath().empty()) {
        return {};
    }
    return std::filesystem::path(application.persistentDataPath()) / analyticsFileName;
}

bool DevPanel_Ctl::AnalyticsFileOn() const {
    const AnalyticsManager* analytics = AnalyticsManager::Instance(engine());
    return analytics != nullptr && analytics->fileSink() != nullptr;
}

void DevPanel_Ctl::SwitchAnalyticsFile() {
    AnalyticsManager* analytics = AnalyticsManager::Instance(engine());
    std::filesystem::path file = AnalyticsFilePath();
    if (analytics == nullptr || file.empty()) {
        return;
    }
    if (AnalyticsFileOn()) {
        analytics->StopFileSink();
    } else {
        analytics->StartFileSink(file);
    }
    ShowControls();
}

bool DevPanel_Ctl::FrameStatsOn() const {
    const FrameStatsOverlay* overlay = FrameStatsOverlay::Instance();
    return overlay != nullptr && overlay->shown();
}

void DevPanel_Ctl::SwitchFrameStats() {
    if (FrameStatsOverlay* overlay = FrameStatsOverlay::Instance()) {
        overlay->Toggle();
        ShowControls();
    }
}

void DevPanel_Ctl::SaveReplay() {
    engine::ReplayKeeper* keeper = engine().application().replayKeeper();
    if (keeper == nullptr) {
        return;
    }
    engine::Result<std::filesystem::path> saved = keeper->SaveRecent();
    // ShowControls must run before the note is written, since it resets the note itself and would
    // wipe out the replay's path or the error.
    ShowControls();
    if (noteText != nullptr) {
        noteText->SetText(saved ? "Replay: " + saved.Value().string()
                                : "Replay not saved: " + saved.Error());
    }
}

void DevPanel_Ctl::ClearAllData() {
    // The first press only sets the flag and changes the caption. The flag stays set while this
    // panel lives, so the next press of this button clears everything even if other buttons were
    // pressed in between.
    if (!clearAsked_) {
        clearAsked_ = true;
        ShowControls();
        return;
    }
    DevManager::ClearAllData(engine(), services_.settings);
}

void DevPanel_Ctl::ClosePanel() {
    PlayOut();
}

bool DevPanel_Ctl::Back() {
    ClosePanel();
    return true;
}

void DevPanel_Ctl::ShowControls() {
    DrawSwitch(simulatedVideoButton, simulatedVideoText, simulatedVideoCheck, "SIMULATED VIDEOS",
               SimulatedVideosOn(), services_.simulatedAdsMediator != nullptr);
    DrawSwitch(analyticsFileButton, analyticsFileText, analyticsFileCheck, "ANALYTICS FILE",
               AnalyticsFileOn(), !AnalyticsFilePath().empty());
    DrawSwitch(frameStatsButton, frameStatsText, frameStatsCheck, "FRAME STATS (F3)",
               FrameStatsOn(), FrameStatsOverlay::Instance() != nullptr);
    if (forceReviewButton != nullptr) {
        forceReviewButton->SetInteractable(Review_Ctl::Instance() != nullptr);
    }
    if (addHCButton != nullptr) {
        addHCButton->SetInteractable(PlayerDataManager::IsOpen());
    }
    if (saveReplayButton != nullptr) {
        const engine::ReplayKeeper* keeper = engine().application().replayKeeper();
        saveReplayButton->SetInteractable(keeper != nullptr && keeper->KeptSeconds() > 0.0);
    }
    if (clearDataText != nullptr) {
        clearDataText->SetText(clearAsked_ ? "TAP AGAIN TO CLEAR ALL" : "CLEAR ALL DATA");
    }
    // AnalyticsFileOn is true only when the analytics manager exists, so its instance can be
    // dereferenced here. Without a file sink the note is emptied.
    if (noteText != nullptr) {
        const FileAnalyticsImpl* sink =
            AnalyticsFileOn() ? AnalyticsManager::Instance(engine())->fileSink() : nullptr;
        noteText->SetText(sink != nullptr ? "Analytics: " + sink->file().string() : "");
    }
}

// Each widget may be absent and is skipped on its own. `usable` touches only the button, so a
// disabled switch still tells its state, as in "FRAME STATS (F3): OFF".
void DevPanel_Ctl::DrawSwitch(engine::Button* button, engine::Text* caption,
                              engine::GameObject* check, std::string_view name, bool on,
                              bool usable) {
    if (caption != nullptr) {
        caption->SetText(std::string(name) + (on ? ": ON" : ": OFF"));
    }
    if (check != nullptr) {
        check->SetActive(on);
    }
    if (button != nullptr) {
        button->SetInteractable(usable);
    }
}
