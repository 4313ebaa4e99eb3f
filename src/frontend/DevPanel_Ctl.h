#pragma once

#include <filesystem>
#include <string_view>

#include "common/GameServices.h"
#include "frontend/Popup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The developer panel of a development build, opened from the main menu's developer button.
// Its buttons, top to bottom:
//
//   SHOW RATE-US PANEL     the rate-us panel, whatever the review conditions say
//   +100 GEMS              AddHardCurrency(100), saved as every change is
//   SIMULATED VIDEOS       switch: rewarded videos come from the platform's stand-in, a
//                          three-second card that earns its reward, instead of its mediator
//   ANALYTICS FILE         switch: every analytics report also goes to a file, one JSON
//                          object a line (the run's --analytics file, else analytics.jsonl
//                          in the data folder; the note line shows where)
//   FRAME STATS (F3)       switch: the frame statistics overlay
//   SAVE REPLAY            the last minutes of play, kept by the platform's recorder, saved
//                          as a replay file in the data folder beside the crash reports
//                          (the note line shows where, or why not)
//   CLEAR ALL DATA         asks for a second press, then DevManager::ClearAllData: the game
//                          starts again as a fresh install would
//   CLOSE
//
// A switch's caption says whether it is on, and a tick shows on its button while it is. A
// control this run cannot use (no stand-in videos on the platform, no file for the
// analytics, no overlay, no kept play) is shown disabled. The switches belong to the run: the
// analytics file and the overlay are the run's, and the video manager keeps the mediator it was
// given. The back key closes the panel.
class DevPanel_Ctl : public Popup {
public:
    static constexpr const char* resourcePath = "Popups/Popup.DevPanel";
    static constexpr int hardCurrencyGift = 100;
    // The analytics switch's file in the data folder when the run names none.
    static constexpr std::string_view analyticsFileName = "analytics.jsonl";

    explicit DevPanel_Ctl(const GameServices& services) : services_(services) {}

    // A new panel under `parent` (the menu's screen layer).
    static DevPanel_Ctl& GetInstance(engine::GameObject& parent);

    engine::Button* forceReviewButton = nullptr;
    engine::Button* addHCButton = nullptr;
    engine::Button* simulatedVideoButton = nullptr;
    engine::Button* analyticsFileButton = nullptr;
    engine::Button* frameStatsButton = nullptr;
    engine::Button* saveReplayButton = nullptr;
    engine::Button* clearDataButton = nullptr;
    engine::Button* closeButton = nullptr;
    // The captions that change, the switches' ticks and the note under the buttons.
    engine::Text* simulatedVideoText = nullptr;
    engine::Text* analyticsFileText = nullptr;
    engine::Text* frameStatsText = nullptr;
    engine::Text* clearDataText = nullptr;
    engine::GameObject* simulatedVideoCheck = nullptr;
    engine::GameObject* analyticsFileCheck = nullptr;
    engine::GameObject* frameStatsCheck = nullptr;
    engine::Text* noteText = nullptr;

    void ShowReviewPopup();
    void AddHC();
    void SwitchSimulatedVideos();
    void SwitchAnalyticsFile();
    void SwitchFrameStats();
    void SaveReplay();
    // The first press asks for a second one; the second clears everything.
    void ClearAllData();
    void ClosePanel();

    // Whether each switch is on now.
    bool SimulatedVideosOn() const;
    bool AnalyticsFileOn() const;
    bool FrameStatsOn() const;
    // Where the analytics switch writes; empty when the run has neither an analytics file nor
    // a data folder.
    std::filesystem::path AnalyticsFilePath() const;

    engine::Button* ContinueButton() const override { return closeButton; }
    bool Back() override;

    // Wires the buttons and draws the switches.
    void Awake() override;

private:
    void ShowControls();
    static void DrawSwitch(engine::Button* button, engine::Text* caption, engine::GameObject* check,
                           std::string_view name, bool on, bool usable);

    GameServices services_;
    bool clearAsked_ = false;
};
