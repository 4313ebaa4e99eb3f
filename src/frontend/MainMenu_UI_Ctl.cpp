/*
 * Runs the main menu screen: wires its buttons, draws the balances and the three mission rows,
 * keeps the mission countdown, and starts scene changes and pop-ups. Awake claims the scene's
 * single slot, and Start does the wiring only for the component that holds it. After that, control
 * comes from button clicks, from coin, hard currency and mission events, and from Update, which
 * drives the countdown and the back key. The panel code shares nextMissionsTime and
 * showingMissionPanel; opening the panel must set the time before the countdown reads it.
 */
#include "frontend/MainMenu_UI_Ctl.h"

#include <string>

#include "analytics/AnalyticsManager.h"
#include "audio/AudioManager.h"
#include "audio/GeneralAudioController.h"
#include "common/IAdvertising.h"
#include "common/Mission.h"
#include "common/RewardData.h"
#include "common/SceneInstance.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/AdForMissionPopup.h"
#include "frontend/CataloguePopup.h"
#include "frontend/DevPanel_Ctl.h"
#include "frontend/Popup.h"
#include "frontend/SceneFader.h"
#include "frontend/SettingsPopup.h"
#include "frontend/ShopPopup.h"
#include "missions/Mission_Ctl.h"
#include "progress/PlayerDataManager.h"
#include "progress/VideoAdsManager.h"
#include "run/GameManager.h"

MainMenu_UI_Ctl::MainMenu_UI_Ctl(const GameServices& services) : services_(services) {}

MainMenu_UI_Ctl* MainMenu_UI_Ctl::Instance() {
    return SceneInstance<MainMenu_UI_Ctl>::Get();
}

void MainMenu_UI_Ctl::Awake() {
    // Only one menu can hold the slot. A second one marks itself as a duplicate, which makes Start
    // do nothing and keeps OnDestroy from releasing the slot that the first still holds.
    if (!SceneInstance<MainMenu_UI_Ctl>::Claim(*this)) {
        duplicate_ = true;
    }
}

void MainMenu_UI_Ctl::OnDestroy() {
    if (!duplicate_) {
        SceneInstance<MainMenu_UI_Ctl>::Release(*this);
    }
}

MissionRows::Row MainMenu_UI_Ctl::RowOf(int index) const {
    switch (index) {
        case 0:
            return {mission1Text, fillBarMission1, mission1Reward, progressTexts[0]};
        case 1:
            return {mission2Text, fillBarMission2, mission2Reward, progressTexts[1]};
        // Stands for index 2, but would also catch any other value. SetMissionText rejects indices
        // outside 0 to 2 before it calls here.
        default:
            return {mission3Text, fillBarMission3, mission3Reward, progressTexts[2]};
    }
}

std::array<engine::GameObject*, 3> MainMenu_UI_Ctl::ActiveViews() const {
    return {mission1ActiveGO, mission2ActiveGO, mission3ActiveGO};
}

std::array<engine::GameObject*, 3> MainMenu_UI_Ctl::FinishedViews() const {
    return {mission1FinishedGO, mission2FinishedGO, mission3FinishedGO};
}

std::array<engine::Button*, 3> MainMenu_UI_Ctl::ReplaceButtons() const {
    return {ReplaceMission1Button, ReplaceMission2Button, ReplaceMission3Button};
}

// Ties a button's click to a member function and keeps the subscription in subscriptions_ with the
// component. A null button is skipped, so a scene may leave out controls.
void MainMenu_UI_Ctl::Bind(engine::Button* button, void (MainMenu_UI_Ctl::*action)()) {
    if (button != nullptr) {
        subscriptions_.push_back(
            button->onClick().Subscribe([this, action] { (this->*action)(); }));
    }
}

void MainMenu_UI_Ctl::Start() {
    if (duplicate_) {
        return;
    }
    engine().time().SetTargetFrameRate(60);
    Bind(playButton, &MainMenu_UI_Ctl::PlayButtonPressed);
    Bind(showMissionsButton, &MainMenu_UI_Ctl::MissionsButtonPressed);
    Bind(hideMissionsButton, &MainMenu_UI_Ctl::HideMissionsButtonPressed);
    Bind(devButton, &MainMenu_UI_Ctl::OpenDevCanvas);
    Bind(settingsButton, &MainMenu_UI_Ctl::OpenSettings);
    Bind(gachaButton, &MainMenu_UI_Ctl::GoToGachaScene);
    Bind(goToCustomization, &MainMenu_UI_Ctl::CustomizationButtonPressed);
    Bind(shopButton, &MainMenu_UI_Ctl::ShopButtonPressed);
    Bind(getFreeCoins, &MainMenu_UI_Ctl::OpenShop);
    // Hides the button outside development builds. OpenDevCanvas tests the build again, so a
    // direct call there opens nothing either.
    if (devButton != nullptr && !engine().application().isDevelopmentBuild()) {
        devButton->gameObject().SetActive(false);
    }

    // First draw of both balances; the handlers subscribed further down redraw them when the
    // events are raised.
    SetCoinsText(PlayerDataManager::Coins());
    OnHardCurrencyChanged();
    SetUpMissionPanel();
    AudioManager::Initialize();
    // The amount sent with the event is ignored: OnCoinChanged reads the whole balance again, so
    // the label does not depend on adding up changes.
    subscriptions_.push_back(PlayerDataManager::OnCoinChanged().Subscribe(
        [this](int amount) { OnCoinChanged(amount); }));
    subscriptions_.push_back(
        PlayerDataManager::OnHardCurrencyChanged().Subscribe([this] { OnHardCurrencyChanged(); }));
    if (GameManager* gameManager = GameManager::Instance()) {
        if (gameManager->mission_Ctl != nullptr) {
            // The index of the replaced mission is ignored and the whole panel is drawn again,
            // which also refreshes the counter and the replace buttons.
            subscriptions_.push_back(gameManager->mission_Ctl->OnMissionReplaced().Subscribe(
                [this](int) { SetUpMissionPanel(); }));
        }
        // Three ways to start. Without the key, the animator is sent on its first-start path and
        // the menu is not shown here. With the key and the intro already played, the menu shows at
        // once and the intro jumps to its loop. Otherwise only the flag is set, so that the next
        // visit in this run takes the second way.
        if (!services_.settings.HasKey("TutorialDone")) {
            gameManager->introAnimPlayed = true;
            if (introAnimator != nullptr) {
                introAnimator->SetBool(firstStartParameter, true);
            }
        } else if (gameManager->introAnimPlayed) {
            GetInUI();
            if (introAnimator != nullptr) {
                introAnimator->Play(introLoopState);
            }
        } else {
            gameManager->introAnimPlayed = true;
        }
    }
    services_.advertising.HideBanner();
    if (GeneralAudioController* music = GeneralAudioController::Instance()) {
        music->checkMusic();
    }
}

void MainMenu_UI_Ctl::Update() {
    if (showingMissionPanel) {
        ShowCountdown();
    }
    if (!engine().input().GetBackPressed()) {
        return;
    }
    // The topmost pop-up gets the back press first. Only if there is none, or its Back returns
    // false, does the press reach the mission panel, so one press never closes both.
    Popup* top = Popup::Top(engine());
    if (top != nullptr && top->Back()) {
        return;
    }
    if (showingMissionPanel) {
        HideMissionsButtonPressed();
    }
}

// Called on each Update while the panel is open, and once directly as it opens. The time is read
// once, so the test for a due renewal and the remaining time use the same instant.
void MainMenu_UI_Ctl::ShowCountdown() {
    GameManager* gameManager = GameManager::Instance();
    Mission_Ctl* missions = gameManager != nullptr ? gameManager->mission_Ctl : nullptr;
    engine::Clock::LocalTime now = engine().clock().Now();
    // Reaching the time exactly counts as due. The next time is read after the renewal, so the
    // text below counts towards the new set instead of showing zero or less.
    if (missions != nullptr && now >= nextMissionsTime) {
        missions->RenewMissionsIfDue();
        nextMissionsTime = missions->NextMissionsTime();
        SetUpMissionPanel();
    }
    if (timeLeftText != nullptr) {
        std::string text = Mission_Ctl::CountdownText(nextMissionsTime - now, doublePointString);
        // This runs every frame, so the label is written only when the string has changed.
        if (timeLeftText->text() != text) {
            timeLeftText->SetText(std::move(text));
        }
    }
}

void MainMenu_UI_Ctl::PlayButtonPressed() {
    SceneFader* fader = SceneFader::Instance();
    // While a fade to another scene is under way, further presses are dropped, so neither the
    // analytics call nor the scene change happens twice.
    if (fader != nullptr && fader->leaving()) {
        return;
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance(engine())) {
        analytics->PressPlayButton();
    }
    // Without a fader the scene changes directly, with no fade; with neither a fader nor a game
    // manager the press changes no scene.
    if (fader != nullptr) {
        fader->FadeToScene("Gameplay");
    } else if (GameManager* gameManager = GameManager::Instance()) {
        gameManager->ChangeScene("Gameplay");
    }
}

void MainMenu_UI_Ctl::GoToGachaScene() {
    SceneFader* fader = SceneFader::Instance();
    if (fader != nullptr && fader->leaving()) {
        return;
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance(engine())) {
        analytics->FirstTimeGachaButton();
    }
    if (fader != nullptr) {
        fader->FadeToScene("GachaScene");
    } else if (GameManager* gameManager = GameManager::Instance()) {
        gameManager->ChangeScene("GachaScene");
    }
    // The scene change has been asked for already and does not wait for the ad; the callback only
    // writes a log line.
    services_.advertising.ShowInterstitial([this] { engine().log().Info("Interstitial Closed"); });
}

void MainMenu_UI_Ctl::CustomizationButtonPressed() {
    SceneFader* fader = SceneFader::Instance();
    // This button changes scene without the fader, so the fader's leaving state would not reveal a
    // change begun here. The pending load is tested as well, to ignore presses while a scene is
    // already on its way.
    if ((fader != nullptr && fader->leaving()) || engine().scenes().loadPending()) {
        return;
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance(engine())) {
        analytics->FirstTimeCustomizationMenu();
    }
    if (GameManager* gameManager = GameManager::Instance()) {
        gameManager->ChangeScene("CustomizationMenu");
    }
    services_.advertising.ShowInterstitial([this] { engine().log().Info("Interstitial Closed"); });
}

void MainMenu_UI_Ctl::ShopButtonPressed() {
    // Without a screen layer there is nowhere to put the catalogue, so nothing opens and analytics
    // is not told.
    if (canvasTransform == nullptr) {
        return;
    }
    CataloguePopup::GetInstance(*canvasTransform).Init(0);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance(engine())) {
        analytics->FirstTimeCatalogueMenu();
    }
}

void MainMenu_UI_Ctl::OpenShop() {
    if (canvasTransform != nullptr) {
        ShopPopup::GetInstance(*canvasTransform);
    }
}

// Brings the panel up to date before it slides in: a due renewal first, then the time of the next
// one, then the countdown. Reading the time before the renewal would give the countdown the old
// deadline.
void MainMenu_UI_Ctl::MissionsButtonPressed() {
    GameManager* gameManager = GameManager::Instance();
    if (gameManager != nullptr && gameManager->mission_Ctl != nullptr) {
        // A renewal that fell due while the panel was closed happens now.
        if (gameManager->mission_Ctl->RenewMissionsIfDue()) {
            // The rows are redrawn only if the set was really renewed; otherwise they stay as last
            // drawn.
            SetUpMissionPanel();
        }
        nextMissionsTime = gameManager->mission_Ctl->NextMissionsTime();
    }
    showingMissionPanel = true;
    // Fills the label now, so the panel does not come in with an old or empty time until the next
    // Update.
    ShowCountdown();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance(engine())) {
        analytics->FirstTimeMissionMenu();
    }
    if (missionPanelAC != nullptr) {
        missionPanelAC->SetTrigger("MissionPanelIn");
    }
    services_.advertising.ShowInterstitial([this] { engine().log().Info("Interstitial Closed"); });
}

void MainMenu_UI_Ctl::OpenSettings() {
    // Made without a parent, then put in the menu's screen layer.
    SettingsPopup& settings = SettingsPopup::GetInstance();
    if (canvasTransform != nullptr) {
        settings.gameObject().SetParent(canvasTransform, false);
    }
    settings.Init();
    services_.advertising.ShowInterstitial([this] { engine().log().Info("Interstitial Closed"); });
}

void MainMenu_UI_Ctl::HideMissionsButtonPressed() {
    // Stops the countdown in Update, and lets a later back press pass without firing the closing
    // trigger again.
    showingMissionPanel = false;
    if (missionPanelAC != nullptr) {
        missionPanelAC->SetTrigger("MissionPanelOut");
    }
}

// Only opens the offer for that row; the rows are redrawn when OnMissionReplaced is raised.
void MainMenu_UI_Ctl::ClickedReplaceMission(int index) {
    if (canvasTransform != nullptr) {
        AdForMissionPopup::GetInstance(*canvasTransform).Init(index);
    }
}

void MainMenu_UI_Ctl::OpenDevCanvas() {
    // A devCanvas reference that still holds means the panel is open, so a second one is not made.
    if (!engine().application().isDevelopmentBuild() || devCanvas || canvasTransform == nullptr) {
        return;
    }
    devCanvas = DevPanel_Ctl::GetInstance(*canvasTransform).gameObject().ref();
}

void MainMenu_UI_Ctl::SetCoinsText(int value) {
    if (coinsText != nullptr) {
        coinsText->SetText(std::to_string(value));
    }
}

void MainMenu_UI_Ctl::OnCoinChanged(int /*amount*/) {
    SetCoinsText(PlayerDataManager::Coins());
}

void MainMenu_UI_Ctl::OnHardCurrencyChanged() {
    if (hardCurrencyText != nullptr) {
        hardCurrencyText->SetText(std::to_string(PlayerDataManager::HardCurrency()));
    }
}

// Redraws the whole panel from the current missions and can be called any number of times: at the
// start, after a renewal and after a replacement. Without a game manager or its missions the panel
// stays as it is.
void MainMenu_UI_Ctl::SetUpMissionPanel() {
    GameManager* gameManager = GameManager::Instance();
    if (gameManager == nullptr || gameManager->mission_Ctl == nullptr) {
        return;
    }
    Mission_Ctl& missions = *gameManager->mission_Ctl;
    // An empty list is filled first, so that the counter and the rows below read the created
    // missions.
    if (missions.currentMissions().empty()) {
        missions.CreateMissionList();
    }
    if (missionTextCounter != nullptr) {
        missionTextCounter->SetText(std::to_string(missions.GetNumberOfMissionsCompleted()) + "/3");
    }
    VideoAdsManager* videos = VideoAdsManager::Instance(engine());
    // Asked once for the whole panel, so the three rows agree on whether a video is ready.
    bool videoReady = videos != nullptr && videos->IsVideoReadyFor(noVideoLocation);
    const std::vector<Mission>& list = missions.currentMissions();
    for (int k = 0; k < 3; ++k) {
        SetMissionText(k);
        auto at = static_cast<size_t>(k);
        // A row with no mission counts as not running. With two missions in the list, row 2 fails
        // the size test (2 < 2), so it shows its finished view and no replace button.
        bool running = at < list.size() && !list[at].IsCompleted();
        if (engine::GameObject* active = ActiveViews()[at]) {
            active->SetActive(running);
        }
        if (engine::GameObject* finished = FinishedViews()[at]) {
            finished->SetActive(!running);
        }
        engine::Button* replace = ReplaceButtons()[at];
        // Drops the click handler of the previous draw. Otherwise every redraw would add one more,
        // and a single click would open the offer several times; a row that has finished must also
        // lose its handler.
        replaceClicks_[at] = {};
        if (replace == nullptr) {
            continue;
        }
        // An offer is shown only while a video could pay it.
        replace->gameObject().SetActive(running && videoReady);
        if (running) {
            replaceClicks_[at] =
                replace->onClick().Subscribe([this, k] { ClickedReplaceMission(k); });
        }
    }
}

// Writes one row from its mission. An index outside 0 to 2, or one past the end of the list,
// leaves the row's texts untouched.
void MainMenu_UI_Ctl::SetMissionText(int missionIndex) {
    GameManager* gameManager = GameManager::Instance();
    if (missionIndex < 0 || missionIndex > 2 || gameManager == nullptr ||
        gameManager->mission_Ctl == nullptr) {
        return;
    }
    const std::vector<Mission>& list = gameManager->mission_Ctl->currentMissions();
    auto at = static_cast<size_t>(missionIndex);
    if (at < list.size()) {
        MissionRows::Row row = RowOf(missionIndex);
        // The menu writes the reward as a bare "+75" beside its coin.
        engine::Text* reward = row.reward;
        // Row is a local copy, so clearing its reward affects only this call: Fill skips the null
        // part and does not write "Reward: +75" where the menu puts its own form.
        row.reward = nullptr;
        MissionRows::Fill(row, list[at]);
        if (reward != nullptr) {
            reward->SetText("+" + std::to_string(list[at].coinRew));
        }
    }
}

void MainMenu_UI_Ctl::SetGachaExclamation() {
    GameManager* gameManager = GameManager::Instance();
    // The free pull too needs a room to win: secret rooms are never drawn.
    bool freePull = gameManager != nullptr && gameManager->firstMatchPlayed &&
                    !gameManager->freeGachaUsed && PlayerDataManager::HasRoomsToDraw();
    // Either reason is enough: a room the player can unlock, or a free pull still to use. The mark
    // is only turned on here; when neither holds, it is left as it was.
    if (notificationGachaGO != nullptr && (PlayerDataManager::CanPlayerUnlockRoom() || freePull)) {
        notificationGachaGO->SetActive(true);
    }
}

void MainMenu_UI_Ctl::SetCustomizeExclamation() {
    if (notificationCustomizeGO != nullptr && PlayerDataManager::HasNeverEquippedFloors()) {
        notificationCustomizeGO->SetActive(true);
    }
}

void MainMenu_UI_Ctl::CheckNotificationsOnMainMenu() {
    SetGachaExclamation();
    SetCustomizeExclamation();
}

// Activates the screen layer and then checks the marks, so every reveal through this method judges
// them by the player's progress at that moment.
void MainMenu_UI_Ctl::GetInUI() {
    if (canvasTransform != nullptr) {
        canvasTransform->SetActive(true);
    }
    CheckNotificationsOnMainMenu();
}
