#pragma once

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "common/GameServices.h"
#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Subscription.h"
#include "frontend/MissionRows.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The main menu ("MainMenu"), the hub between matches: the two balances, the mission panel
// (the three missions, how many are done and the time until the set renews), the marks on
// the gacha and customization buttons, and the buttons to a match, the gacha, the hotel's
// customization, the room catalogue, the shop and the settings.
//
// A first start (no "TutorialDone") keeps the menu hidden while the intro plays and goes
// into the tutorial match (the intro's GoToGameplay); a later start lets the intro reveal
// the menu once per run, and every return from a match shows it at once.
//
// One per scene, published as Instance.
class MainMenu_UI_Ctl : public engine::Component {
public:
    explicit MainMenu_UI_Ctl(const GameServices& services);

    // The menu of the scene, or null.
    static MainMenu_UI_Ctl* Instance();

    // The menu's screen layer: showing it shows the menu; screens opened from it go under it.
    engine::GameObject* canvasTransform = nullptr;
    // The developer panel (DevPanel_Ctl) while it is open; development builds only.
    engine::Ref<engine::GameObject> devCanvas;
    engine::Button* devButton = nullptr;
    engine::Button* playButton = nullptr;
    engine::Button* getFreeCoins = nullptr;
    engine::Button* settingsButton = nullptr;
    engine::Button* shopButton = nullptr;
    engine::Button* gachaButton = nullptr;
    engine::Button* goToCustomization = nullptr;
    engine::Button* showMissionsButton = nullptr;
    engine::Button* hideMissionsButton = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Text* hardCurrencyText = nullptr;
    // Triggers "MissionPanelIn" and "MissionPanelOut".
    engine::Animator* missionPanelAC = nullptr;
    engine::GameObject* notificationGachaGO = nullptr;
    engine::GameObject* notificationCustomizeGO = nullptr;
    engine::Text* missionTextCounter = nullptr;
    engine::Text* timeLeftText = nullptr;
    engine::GameObject* mission1ActiveGO = nullptr;
    engine::GameObject* mission2ActiveGO = nullptr;
    engine::GameObject* mission3ActiveGO = nullptr;
    engine::GameObject* mission1FinishedGO = nullptr;
    engine::GameObject* mission2FinishedGO = nullptr;
    engine::GameObject* mission3FinishedGO = nullptr;
    engine::Text* mission1Text = nullptr;
    engine::Text* mission2Text = nullptr;
    engine::Text* mission3Text = nullptr;
    engine::Image* fillBarMission1 = nullptr;
    engine::Image* fillBarMission2 = nullptr;
    engine::Image* fillBarMission3 = nullptr;
    engine::Text* mission1Reward = nullptr;
    engine::Text* mission2Reward = nullptr;
    engine::Text* mission3Reward = nullptr;
    engine::Button* ReplaceMission1Button = nullptr;
    engine::Button* ReplaceMission2Button = nullptr;
    engine::Button* ReplaceMission3Button = nullptr;
    // The progress written on each bar ("12/40").
    std::array<engine::Text*, 3> progressTexts{};
    std::chrono::local_seconds nextMissionsTime{};
    bool showingMissionPanel = false;
    std::string doublePointString = ":";
    // The intro's animator (MenuIntro): it plays once per run, from the start of the run.
    engine::Animator* introAnimator = nullptr;

    // Fades to black and goes into a match.
    void PlayButtonPressed();
    // Fades to black and goes to the gacha, with an interstitial on the way.
    void GoToGachaScene();
    // Goes to the customization scene at once, with an interstitial on the way.
    void CustomizationButtonPressed();
    // The room catalogue on its rooms tab, over the menu.
    void ShopButtonPressed();
    // The shop, over the menu.
    void OpenShop();
    // Opens the settings under the menu's screen layer, with an interstitial.
    void OpenSettings();
    void MissionsButtonPressed();
    void HideMissionsButtonPressed();
    void ClickedReplaceMission(int index);
    // Opens the developer panel under the screen layer, in development builds; nothing while
    // it is open. Its clear-all control is the menu's clear button (DevManager).
    void OpenDevCanvas();
    void SetCoinsText(int value);
    void OnCoinChanged(int amount);
    void OnHardCurrencyChanged();
    void SetUpMissionPanel();
    void SetMissionText(int missionIndex);
    void SetGachaExclamation();
    void SetCustomizeExclamation();
    void CheckNotificationsOnMainMenu();
    // Shows the menu.
    void GetInUI();

    void Awake() override;
    void Start() override;
    // The mission panel's countdown, and the back key.
    void Update() override;
    void OnDestroy() override;

    // The intro's parameter: the run goes on into the tutorial match.
    static constexpr const char* firstStartParameter = "FirstStart";
    // Where analytics hears that no video was ready for the mission panel's replace offers.
    static constexpr const char* noVideoLocation = "MainMenuMissions";
    // The looping state of the intro, where a return to the menu starts it.
    static constexpr const char* introLoopState = "Loop";

private:
    MissionRows::Row RowOf(int index) const;
    std::array<engine::GameObject*, 3> ActiveViews() const;
    std::array<engine::GameObject*, 3> FinishedViews() const;
    std::array<engine::Button*, 3> ReplaceButtons() const;
    void Bind(engine::Button* button, void (MainMenu_UI_Ctl::*action)());
    void ShowCountdown();

    GameServices services_;
    std::vector<engine::Subscription> subscriptions_;
    std::array<engine::Subscription, 3> replaceClicks_;
    bool duplicate_ = false;
};
