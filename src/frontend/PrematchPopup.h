#pragma once

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Subscription.h"
#include "frontend/MissionRows.h"
#include "frontend/Popup.h"

class Mission;

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The screen before every match that is not the tutorial: the three missions with their
// bars and rewards (or, with all three done, the completed view), the countdown to the next
// set, the booster stocks, an offer to replace a mission for a rewarded video (shown only
// while a video is ready), and the play button. Play plays "Out"; its end (ClosePopup)
// reports the screen's exit to analytics and raises OnPopupClosed, on which the match
// starts play and its camera's opening zoom. The screens never renew the set.
class PrematchPopup : public Popup {
public:
    static constexpr const char* resourcePath = "Popups/Popup.Prematch";
    // Where analytics hears that no video was ready for the replace offers.
    static constexpr const char* noVideoLocation = "PrematchMissions";

    // A new pre-match screen under `parent` (the HUD's screen root).
    static PrematchPopup& GetInstance(engine::GameObject& parent);
    // The open pre-match screen, or null.
    static PrematchPopup* Instance();

    engine::GameObject* missionsDoneContainer = nullptr;
    engine::GameObject* missionsContainer = nullptr;
    engine::Button* playButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Text* mission1Text = nullptr;
    engine::Text* mission2Text = nullptr;
    engine::Text* mission3Text = nullptr;
    engine::Text* timeToEndMissionsText = nullptr;
    engine::Text* timeToEndMissionsCompletedText = nullptr;
    std::string doublePointString = ":";
    std::chrono::local_seconds nextMissionsTime{};
    engine::Text* mission1AmmountText = nullptr;
    engine::Text* mission2AmmountText = nullptr;
    engine::Text* mission3AmmountText = nullptr;
    engine::Image* mission1Fill = nullptr;
    engine::Image* mission2Fill = nullptr;
    engine::Image* mission3Fill = nullptr;
    engine::Button* replaceMission1 = nullptr;
    engine::Button* replaceMission2 = nullptr;
    engine::Button* replaceMission3 = nullptr;
    // Development builds: replace a mission at once, without a video.
    engine::Button* replaceMission1Debug = nullptr;
    engine::Button* replaceMission2Debug = nullptr;
    engine::Button* replaceMission3Debug = nullptr;
    engine::Text* booster1Amount = nullptr;
    engine::Text* booster2Amount = nullptr;
    // The progress written on each bar ("12/40").
    std::array<engine::Text*, 3> progressTexts{};

    // Fills the screen with the current missions (the mission controller's list).
    void Init(std::vector<Mission>& missions);
    // Plays "Out"; the match starts when it has ended.
    void PlayAction();
    // Redraws one mission's bar (and row).
    void SetFillAmount(int index);
    // The offer to replace mission `index` for a video (also its "complete" offer).
    void ClickedCompleteMission(int index);

    // The screen has gone: the match starts.
    engine::Events<>& OnPopupClosed() { return onPopupClosed_; }

    engine::Button* ContinueButton() const override;
    void Update() override;
    void OnDestroy() override;

protected:
    void OnClose() override;

private:
    MissionRows::Row RowOf(int index) const;
    std::array<engine::Button*, 3> ReplaceButtons() const;
    std::array<engine::Button*, 3> DebugButtons() const;
    void ShowBoosters();
    void ReplaceAtOnce(int index);
    void ShowCountdown();

    std::vector<Mission>* missions_ = nullptr;
    std::vector<engine::Subscription> subscriptions_;
    engine::Events<> onPopupClosed_;
    bool claimed_ = false;
};
