/*
 * Fills the pre-match screen from the live mission list and keeps it current through events until
 * play or close is pressed. Init is the starting point: it stores a pointer to the list, wires the
 * buttons and events into subscriptions_, and draws the rows, countdown and boosters. A replaced
 * mission comes back through SetFillAmount, which redraws a single row. Leaving runs from
 * PlayAction through the base class to OnClose, which drops the subscriptions and raises
 * onPopupClosed_.
 */
#include "frontend/PrematchPopup.h"

#include "analytics/AnalyticsManager.h"
#include "common/Mission.h"
#include "common/RewardData.h"
#include "common/SceneInstance.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/AdForMissionPopup.h"
#include "missions/Mission_Ctl.h"
#include "progress/PlayerDataManager.h"
#include "progress/VideoAdsManager.h"
#include "run/GameManager.h"

PrematchPopup& PrematchPopup::GetInstance(engine::GameObject& parent) {
    return Open<PrematchPopup>(resourcePath, &parent);
}

PrematchPopup* PrematchPopup::Instance() {
    return SceneInstance<PrematchPopup>::Get();
}

MissionRows::Row PrematchPopup::RowOf(int index) const {
    switch (index) {
        case 0:
            return {mission1Text, mission1Fill, mission1AmmountText, progressTexts[0]};
        case 1:
            return {mission2Text, mission2Fill, mission2AmmountText, progressTexts[1]};
        default:
            return {mission3Text, mission3Fill, mission3AmmountText, progressTexts[2]};
    }
}

std::array<engine::Button*, 3> PrematchPopup::ReplaceButtons() const {
    return {replaceMission1, replaceMission2, replaceMission3};
}

std::array<engine::Button*, 3> PrematchPopup::DebugButtons() const {
    return {replaceMission1Debug, replaceMission2Debug, replaceMission3Debug};
}

void PrematchPopup::Init(std::vector<Mission>& missions) {
    // The result is remembered for OnDestroy, so that a screen without a claim does not release
    // one.
    claimed_ = SceneInstance<PrematchPopup>::Claim(*this);
    // Only the address is kept, so the list must outlive the screen; in return, redraws see its
    // current contents.
    missions_ = &missions;
    subscriptions_.push_back(
        PlayerDataManager::OnBoosterAmmountModified().Subscribe([this] { ShowBoosters(); }));
    // Close does the same as play, so both buttons lead on to the match.
    for (engine::Button* button : {playButton, closeButton}) {
        if (button != nullptr) {
            subscriptions_.push_back(button->onClick().Subscribe([this] { PlayAction(); }));
        }
    }
    int completed = 0;
    for (const Mission& mission : missions) {
        completed += mission.IsCompleted() ? 1 : 0;
    }
    // Needs a full set of three: 2 completed of 3, or 2 of 2, still shows the mission list.
    bool allDone = missions.size() == 3 && completed == 3;
    if (allDone && missionsDoneContainer != nullptr && missionsContainer != nullptr) {
        missionsDoneContainer->SetActive(true);
        missionsContainer->SetActive(false);
    }
    for (int i = 0; i < 3; ++i) {
        SetFillAmount(i);
        auto at = static_cast<size_t>(i);
        if (engine::Button* replace = ReplaceButtons()[at]) {
            // The index is captured by value, so each button keeps its own after the loop has
            // moved on.
            subscriptions_.push_back(
                replace->onClick().Subscribe([this, i] { ClickedCompleteMission(i); }));
        }
        if (engine::Button* debug = DebugButtons()[at]) {
            debug->gameObject().SetActive(engine().application().isDevelopmentBuild());
            subscriptions_.push_back(debug->onClick().Subscribe([this, i] { ReplaceAtOnce(i); }));
        }
    }
    VideoAdsManager* videos = VideoAdsManager::Instance(engine());
    if (videos == nullptr || !videos->IsVideoReadyFor(noVideoLocation)) {
        engine().log().Info("IsRewardVideoReady false");
        for (engine::Button* replace : ReplaceButtons()) {
            if (replace != nullptr) {
                replace->gameObject().SetActive(false);
            }
        }
    }
    GameManager* gameManager = GameManager::Instance();
    if (gameManager != nullptr && gameManager->mission_Ctl != nullptr) {
        nextMissionsTime = gameManager->mission_Ctl->NextMissionsTime();
        subscriptions_.push_back(gameManager->mission_Ctl->OnMissionReplaced().Subscribe(
            [this](int index) { SetFillAmount(index); }));
    }
    ShowCountdown();
    ShowBoosters();
}

void PrematchPopup::SetFillAmount(int index) {
    // The index can also come from OnMissionReplaced, so values outside the three rows are dropped
    // before RowOf, whose default case would take them for the third.
    if (missions_ == nullptr || index < 0 || index > 2) {
        return;
    }
    MissionRows::Row row = RowOf(index);
    // A match started before the menu ever drew a set (straight into "Gameplay") has none.
    bool shown = static_cast<size_t>(index) < missions_->size();
    // The row is shown or hidden through the parent of its text: with two missions, index 2 hides
    // the third row.
    if (row.text != nullptr && row.text->gameObject().parent() != nullptr) {
        row.text->gameObject().parent()->SetActive(shown);
    }
    if (shown) {
        MissionRows::Fill(row, (*missions_)[static_cast<size_t>(index)]);
    }
}

void PrematchPopup::ShowBoosters() {
    PlayerData player = PlayerDataManager::GetPlayerData();
    if (booster1Amount != nullptr) {
        booster1Amount->SetText(std::to_string(player.booster1Amount));
    }
    if (booster2Amount != nullptr) {
        booster2Amount->SetText(std::to_string(player.booster2Amount));
    }
}

void PrematchPopup::ClickedCompleteMission(int index) {
    if (leaving() || gameObject().parent() == nullptr) {
        return;
    }
    AdForMissionPopup::GetInstance(*gameObject().parent()).Init(index);
}

void PrematchPopup::ReplaceAtOnce(int index) {
    GameManager* gameManager = GameManager::Instance();
    // A negative index becomes a huge size_t in the cast, so the one comparison rejects it too.
    if (gameManager == nullptr || gameManager->mission_Ctl == nullptr || missions_ == nullptr ||
        static_cast<size_t>(index) >= missions_->size()) {
        return;
    }
    gameManager->mission_Ctl->ReplaceMission((*missions_)[static_cast<size_t>(index)]);
    SetFillAmount(index);
}

void PrematchPopup::Update() {
    ShowCountdown();
}

void PrematchPopup::ShowCountdown() {
    // ActiveInHierarchy is also false when an object above the text is inactive, so hiding the
    // first text through a container sends the countdown to the completed view's text.
    engine::Text* shown =
        timeToEndMissionsText != nullptr && timeToEndMissionsText->gameObject().ActiveInHierarchy()
            ? timeToEndMissionsText
            : timeToEndMissionsCompletedText;
    if (shown == nullptr) {
        return;
    }
    std::string text =
        Mission_Ctl::CountdownText(nextMissionsTime - engine().clock().Now(), doublePointString);
    if (shown->text() != text) {
        shown->SetText(std::move(text));
    }
}

void PrematchPopup::PlayAction() {
    PlayOut();
}

// Runs before the object is destroyed, so handlers of onPopupClosed_ still find the screen. The
// subscriptions go first, so no click, booster change or replaced mission reaches it while those
// handlers run.
void PrematchPopup::OnClose() {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance(engine())) {
        analytics->ExitMissionDisplay();
    }
    subscriptions_.clear();
    onPopupClosed_.Raise();
}

engine::Button* PrematchPopup::ContinueButton() const {
    // Null while leaving, so the built-in player does not tap play again during "Out".
    return leaving() ? nullptr : playButton;
}

void PrematchPopup::OnDestroy() {
    if (claimed_) {
        SceneInstance<PrematchPopup>::Release(*this);
    }
}
