#include "frontend/DevPanel_Ctl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "analytics/AnalyticsManager.h"
#include "analytics/FileAnalyticsImpl.h"
#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/DevToolsFixture.h"
#include "frontend/FrameStatsOverlay.h"
#include "frontend/MainMenu_UI_Ctl.h"
#include "frontend/RateUsPanel_Ctl.h"
#include "frontend/ReviewConditions.h"
#include "frontend/Review_Ctl.h"
#include "frontend/SimulatedVideoPopup.h"
#include "match/Pointer.h"
#include "platform/desktop/SimulatedVideoAdsMediator.h"
#include "progress/PlayerData.h"
#include "progress/PlayerDataManager.h"
#include "progress/VideoAdsManager.h"
#include "run/GameManager.h"

namespace {

using testing::HasSubstr;

// The developer panel, open over the main menu of a development build.
class DevPanelTest : public DevToolsFixture {
protected:
    // Boots the menu, waits for the intro to show it and taps its developer button.
    DevPanel_Ctl& OpenPanel() {
        BootMenu();
        MainMenu_UI_Ctl& menu = *MainMenu_UI_Ctl::Instance();
        // The button is not active until the intro has shown the menu, so a tap sent right after
        // booting would come too early.
        EXPECT_TRUE(StepUntil([&] { return menu.devButton->gameObject().ActiveInHierarchy(); },
                              introSeconds));
        Tap(menu.devButton);
        DevPanel_Ctl* panel = engine.FindObjectOfType<DevPanel_Ctl>();
        // A fatal ASSERT cannot be used in a function that returns a value, so a missing panel is
        // only recorded as a failure here.
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    // Longer than the menu's intro takes to show the menu.
    static constexpr float introSeconds = 6.0f;

    // The step after the tap lets the press take effect before the caller checks anything. A null
    // button ends only this helper, and the test body carries on after the recorded failure.
    void Tap(const engine::Button* button) {
        ASSERT_NE(button, nullptr);
        Pointer::Tap(engine, button->gameObject());
        Step();
    }

    // Parses the record from the settings text rather than asking the manager, so it shows what
    // was really saved. The error is dereferenced only when the check fails, which is when there
    // is one.
    PlayerData Saved() {
        PlayerData record;
        auto error = engine::FromJsonText(settings().GetString(PlayerDataManager::playerDataKey),
                                          record, "PlayerData");
        EXPECT_FALSE(error) << error->ToString();
        return record;
    }

    VideoAdsManager& Videos() { return *VideoAdsManager::Instance(engine); }
};

TEST_F(DevPanelTest, AddingHardCurrencySavesOneHundredMore) {
    DevPanel_Ctl& panel = OpenPanel();
    int before = Saved().hardCurrency;
    Tap(panel.addHCButton);
    EXPECT_EQ(Saved().hardCurrency, before + DevPanel_Ctl::hardCurrencyGift);
    // The literal 100 pins the amount itself, while the line above follows the constant; this one
    // also reads the manager's balance instead of the saved text.
    EXPECT_EQ(PlayerDataManager::HardCurrency(), before + 100);
}

TEST_F(DevPanelTest, TheReviewButtonOpensTheRateUsPanelWhateverTheConditions) {
    DevPanel_Ctl& panel = OpenPanel();
    // Establishes that the ordinary conditions refuse the popup, so the panel opening below can
    // only come from the forced path.
    ASSERT_FALSE(Review_Ctl::Instance()->CanShowPopUp()) << "a first launch is too early";
    Tap(panel.forceReviewButton);
    RateUsPanel_Ctl* rateUs = engine.FindObjectOfType<RateUsPanel_Ctl>();
    ASSERT_NE(rateUs, nullptr);
    EXPECT_TRUE(rateUs->rateUsIntro->activeSelf());
}

TEST_F(DevPanelTest, ClearingAllDataAsksTwiceThenTheReloadIsAFirstStart) {
    DevPanel_Ctl& panel = OpenPanel();
    // These lines leave marks in the settings, the player record and the game manager, so that
    // each can be seen to be gone after the reload.
    settings().SetInt("freeGachaUsed", 1);
    PlayerDataManager::AddCoins(500, false);
    GameManager::Instance()->introAnimPlayed = true;
    // By reference: the new ones may be built where the old ones were freed.
    engine::Ref<engine::GameObject> oldManager = GameManager::Instance()->gameObject().ref();
    engine::Ref<engine::GameObject> oldReview = Review_Ctl::Instance()->gameObject().ref();
    AnalyticsManager& analytics = *AnalyticsManager::Instance(engine);
    analytics.PressPlayButton();
    // Pressing play has used up the first-time flag; without this check, finding it true at the
    // end would prove nothing.
    ASSERT_FALSE(analytics.userData.firstPlayButton);

    Tap(panel.clearDataButton);
    EXPECT_TRUE(settings().HasKey("TutorialDone")) << "the first press only asks";
    EXPECT_EQ(panel.clearDataText->text(), "TAP AGAIN TO CLEAR ALL");
    // The second tap destroys the panel with its scene, so from there on only this reference may
    // be asked about it, and `panel` must not be touched.
    engine::Ref<engine::GameObject> panelOpen = panel.gameObject().ref();
    Tap(panel.clearDataButton);

    EXPECT_FALSE(panelOpen) << "the scene was loaded again";
    EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
    EXPECT_FALSE(settings().HasKey("TutorialDone"));
    EXPECT_FALSE(settings().HasKey("freeGachaUsed"));
    GameManager* after = GameManager::Instance();
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(oldManager);
    EXPECT_FALSE(after->introAnimPlayed);
    EXPECT_FALSE(after->freeGachaUsed);
    // A default-constructed record gives the expected coins, so the check holds if the starting
    // amount is retuned, and the 500 added above must be gone.
    EXPECT_EQ(Saved().coins, PlayerData().coins) << "a new player record";
    EXPECT_EQ(PlayerDataManager::Coins(), PlayerData().coins);
    ASSERT_NE(Review_Ctl::Instance(), nullptr);
    EXPECT_FALSE(oldReview);
    EXPECT_TRUE(settings().HasKey(Review_Ctl::settingsKey)) << "a new review record";
    EXPECT_EQ(Review_Ctl::Instance()->reviewConditionsStatus.sessionsWithoutCrash, 0);
    EXPECT_TRUE(analytics.userData.firstPlayButton) << "the first-time events come again";
    // The analytics manager is the one object here that outlives the reload, which is why the
    // `analytics` reference can still be used.
    EXPECT_EQ(AnalyticsManager::Instance(engine), &analytics) << "the funnel keeps its manager";
    std::string saved;
    std::ifstream file(dataFolder.Path() / AnalyticsManager::userDataFile);
    // With a null character as the delimiter, which JSON text does not contain, getline reads the
    // whole file rather than its first line.
    std::getline(file, saved, '\0');
    EXPECT_THAT(saved, HasSubstr("\"firstPlayButton\": true"));
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(DevPanelTest, SimulatedVideosEarnTheirRewardAfterThreeSecondsAndASkipEarnsNothing) {
    DevPanel_Ctl& panel = OpenPanel();
    EXPECT_EQ(panel.simulatedVideoText->text(), "SIMULATED VIDEOS: OFF");
    EXPECT_FALSE(Videos().IsRewardVideoReady(RewardData()));
    Tap(panel.simulatedVideoButton);
    EXPECT_EQ(panel.simulatedVideoText->text(), "SIMULATED VIDEOS: ON");
    EXPECT_EQ(Videos().mediator, &simulatedAdsMediator());
    ASSERT_TRUE(Videos().IsRewardVideoReady(RewardData()));

    int coins = PlayerDataManager::Coins();
    // The amount paid is the second argument, 50, whatever the number in the reward's name.
    Videos().PlayStandardRewardVideo(RewardData("200Coins", 50));
    SimulatedVideoPopup* video = engine.FindObjectOfType<SimulatedVideoPopup>();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->countdownText->text(), "3");
    EXPECT_FALSE(Videos().IsRewardVideoReady(RewardData())) << "one video at a time";
    // Three seconds are 180 frames of 1/60 s, whatever the game's time scale.
    engine.time().SetTimeScale(0.0f);
    // After 179 of 180 frames, 1/60 s is left and the countdown still reads 1, so it rounds up;
    // the next single frame pays the reward and closes the popup. The time scale is 0 throughout,
    // so the countdown cannot be running on scaled time.
    Step(179);
    EXPECT_EQ(video->countdownText->text(), "1");
    EXPECT_EQ(PlayerDataManager::Coins(), coins);
    Step();
    EXPECT_EQ(PlayerDataManager::Coins(), coins + 50);
    EXPECT_EQ(engine.FindObjectOfType<SimulatedVideoPopup>(), nullptr);
    engine.time().SetTimeScale(1.0f);

    Videos().PlayStandardRewardVideo(RewardData("200Coins", 50));
    video = engine.FindObjectOfType<SimulatedVideoPopup>();
    ASSERT_NE(video, nullptr);
    Step(60);
    Tap(video->skipButton);
    EXPECT_EQ(engine.FindObjectOfType<SimulatedVideoPopup>(), nullptr);
    // One second had passed before the skip, so 180 more frames run well beyond the video's
    // natural end and would expose a reward paid late.
    Step(180);
    EXPECT_EQ(PlayerDataManager::Coins(), coins + 50) << "skipped: no reward";

    Tap(panel.simulatedVideoButton);
    EXPECT_EQ(Videos().mediator, &adsMediator()) << "off again: the platform's mediator";
    EXPECT_EQ(panel.simulatedVideoText->text(), "SIMULATED VIDEOS: OFF");
}

TEST_F(DevPanelTest, TheAnalyticsSwitchWritesTheFunnelToAFileInTheDataFolder) {
    DevPanel_Ctl& panel = OpenPanel();
    AnalyticsManager& analytics = *AnalyticsManager::Instance(engine);
    EXPECT_EQ(analytics.fileSink(), nullptr);
    Tap(panel.analyticsFileButton);
    ASSERT_NE(analytics.fileSink(), nullptr);
    std::filesystem::path file = dataFolder.Path() / DevPanel_Ctl::analyticsFileName;
    EXPECT_EQ(analytics.fileSink()->file(), file);
    EXPECT_THAT(panel.noteText->text(), HasSubstr(file.string()));
    analytics.PressPlayButton();

    // Switching off drops the sink before the file is read, so the check does not depend on when
    // an open sink writes its lines out.
    Tap(panel.analyticsFileButton);
    EXPECT_EQ(analytics.fileSink(), nullptr);
    EXPECT_EQ(panel.analyticsFileText->text(), "ANALYTICS FILE: OFF");
    std::ifstream lines(file);
    std::stringstream text;
    text << lines.rdbuf();
    EXPECT_THAT(text.str(), HasSubstr("\"name\":\"firstTimePlayButton\""));
}

TEST_F(DevPanelTest, TheFrameStatisticsSwitchShowsTheOverlay) {
    DevPanel_Ctl& panel = OpenPanel();
    // In a development build the overlay exists from the start but is hidden, so the switch
    // changes only whether it is shown.
    ASSERT_NE(FrameStatsOverlay::Instance(), nullptr);
    EXPECT_FALSE(FrameStatsOverlay::Instance()->shown());
    Tap(panel.frameStatsButton);
    EXPECT_TRUE(FrameStatsOverlay::Instance()->shown());
    EXPECT_EQ(panel.frameStatsText->text(), "FRAME STATS (F3): ON");
}

// Stands for the platform's recorder of the last minutes: saves answer `saved`.
class KeeperStandIn final : public engine::ReplayKeeper {
public:
    double KeptSeconds() const override { return kept; }
    engine::Result<std::filesystem::path> SaveRecent() override {
        ++saves;
        return saved;
    }

    double kept = 0.0;
    // Holds either a path, which means success, or a failure with its reason, and is handed back
    // unchanged by each save.
    engine::Result<std::filesystem::path> saved = std::filesystem::path();
    int saves = 0;
};

TEST_F(DevPanelTest, SaveReplayKeepsTheLastMinutesAndNamesTheFileOrWhyNot) {
    KeeperStandIn keeper;
    std::filesystem::path file = dataFolder.Path() / "replays" / "2026-12-24-12-00-00.replay";
    keeper.saved = file;
    keeper.kept = 42.0;
    // Registered before the panel opens, so the panel finds a keeper with 42 seconds kept and
    // enables its save button.
    engine.application().SetReplayKeeper(&keeper);
    DevPanel_Ctl& panel = OpenPanel();
    ASSERT_TRUE(panel.saveReplayButton->interactable());
    Tap(panel.saveReplayButton);
    EXPECT_EQ(keeper.saves, 1);
    EXPECT_EQ(panel.noteText->text(), "Replay: " + file.string());

    keeper.saved = engine::Result<std::filesystem::path>::Failure("the disk is full");
    Tap(panel.saveReplayButton);
    EXPECT_EQ(panel.noteText->text(), "Replay not saved: the disk is full");

    keeper.kept = 0.0;
    panel.ClosePanel();
    // Gives the closing panel a second to go away, since the developer button opens no second
    // panel while one is open. The test reopens it because it checks the button's state on a newly
    // opened panel.
    Step(60);
    Tap(MainMenu_UI_Ctl::Instance()->devButton);
    DevPanel_Ctl* again = engine.FindObjectOfType<DevPanel_Ctl>();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->saveReplayButton->interactable()) << "nothing kept: nothing to save";
    // The engine was given a pointer to a local object, so it has to be cleared before the keeper
    // goes out of scope.
    engine.application().SetReplayKeeper(nullptr);
}

TEST_F(DevPanelTest, WithoutARecorderSaveReplayIsDisabled) {
    DevPanel_Ctl& panel = OpenPanel();
    EXPECT_FALSE(panel.saveReplayButton->interactable());
}

TEST_F(DevPanelTest, TheDeveloperButtonOpensThePanelOnceAndNotInAReleaseBuild) {
    DevPanel_Ctl& panel = OpenPanel();
    MainMenu_UI_Ctl& menu = *MainMenu_UI_Ctl::Instance();
    EXPECT_EQ(menu.devCanvas.Get(), &panel.gameObject());
    Tap(menu.devButton);
    std::vector<DevPanel_Ctl*> panels;
    // Collects every panel under the menu, because a search that returns a single object could not
    // reveal a duplicate.
    engine.FindObject("MainMenu")->GetComponentsInChildren(panels);
    EXPECT_EQ(panels.size(), 1u) << "a second press while it is open opens no second panel";
    Tap(panel.closeButton);
    // The panel is still there just after the tap, playing its exit, so the reference can still be
    // read.
    EXPECT_TRUE(panel.leaving());
}

class ReleaseBuildTest : public DevToolsFixture {};

// A player's build: the menu shows no developer button, asking for the panel opens nothing,
// and F3 shows nothing.
TEST_F(ReleaseBuildTest, ShowsNoDeveloperButtonPanelOrFrameStatistics) {
    BootMenu(false);
    MainMenu_UI_Ctl& menu = *MainMenu_UI_Ctl::Instance();
    // Waits for the menu's canvas, since the developer button never shows here; checked during the
    // intro, a hidden button would say nothing about the build.
    ASSERT_TRUE(StepUntil([&] { return menu.canvasTransform->ActiveInHierarchy(); }, 6.0f));
    EXPECT_FALSE(menu.devButton->gameObject().ActiveInHierarchy());
    // Calls the opening method directly, because a hidden button alone would not show that the
    // panel itself is refused.
    menu.OpenDevCanvas();
    engine.input().QueueKey(engine::Key::F3, true);
    Step(2);
    EXPECT_EQ(engine.FindObjectOfType<DevPanel_Ctl>(), nullptr);
    // Here the overlay must not exist at all, unlike in a development build, where it is present
    // but hidden.
    EXPECT_EQ(engine.FindObjectOfType<FrameStatsOverlay>(), nullptr);
}

}  // namespace
