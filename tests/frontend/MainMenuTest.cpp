#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analytics/AnalyticsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/json/Json.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/DevManager.h"
#include "frontend/LoadingPopup.h"
#include "frontend/MainMenu_UI_Ctl.h"
#include "frontend/Popup.h"
#include "frontend/SceneFader.h"
#include "frontend/ScreensFixture.h"
#include "frontend/TipsPopup.h"
#include "match/Gameplay_Ctl.h"
#include "progress/PlayerDataManager.h"
#include "run/GameManager.h"

namespace {

class MainMenuTest : public ScreensFixture {
protected:
    MainMenu_UI_Ctl& menu() const { return *MainMenu_UI_Ctl::Instance(); }
    bool MenuShows() const { return menu().canvasTransform->activeSelf(); }
    bool InScene(const char* name) { return engine.scenes().activeSceneName() == name; }

    void SaveUsualSet(std::chrono::local_seconds setTime, int coins = 0) {
        SaveRecord({Made("Workload", "Easy", 40, 12), Made("Steady", "Medium", 20, 20),
                    Made("Atlas", "Hard", 5, 0)},
                   setTime, coins);
    }
};

// A first start keeps the menu hidden while the intro plays, and the intro goes on into the
// tutorial match.
TEST_F(MainMenuTest, AFirstStartGoesThroughTheIntroIntoTheTutorial) {
    LoadMenu(true);
    EXPECT_FALSE(MenuShows());
    EXPECT_TRUE(GameManager::Instance()->introAnimPlayed);
    ASSERT_TRUE(StepUntil([this] { return InScene("Gameplay"); }, 3.0f));
    Step();
    EXPECT_TRUE(match().is_Tutorial);
}

// A later start lets the intro reveal the menu; back from a match in the same run it shows
// at once.
TEST_F(MainMenuTest, TheIntroRevealsTheMenuOncePerRun) {
    SaveUsualSet(At(12, 0, 0), 250);
    LoadMenu();
    EXPECT_FALSE(MenuShows());
    ASSERT_TRUE(StepUntil([this] { return MenuShows(); }, 2.5f));
    EXPECT_TRUE(InScene("MainMenu"));
    EXPECT_EQ(menu().coinsText->text(), "250");
    EXPECT_EQ(menu().hardCurrencyText->text(), "0");

    GameManager::Instance()->ChangeScene("Gameplay");
    ASSERT_TRUE(StartPlaying());
    GameManager::Instance()->ChangeScene("MainMenu");
    Step(2);
    EXPECT_TRUE(MenuShows()) << "no intro the second time";
}

TEST_F(MainMenuTest, BalancesFollowTheRecord) {
    SaveUsualSet(At(12, 0, 0), 250);
    LoadMenu();
    PlayerDataManager::AddCoins(50, true);
    EXPECT_EQ(menu().coinsText->text(), "300");
    PlayerDataManager::AddHardCurrency(5);
    EXPECT_EQ(menu().hardCurrencyText->text(), "5");
}

// Every button of the menu has its scene or screen now.
TEST_F(MainMenuTest, EveryButtonOfTheMenuWorks) {
    SaveUsualSet(At(12, 0, 0));
    LoadMenu();
    ASSERT_TRUE(StepUntil([this] { return MenuShows(); }, 2.5f));
    for (const engine::Button* working :
         {menu().playButton, menu().showMissionsButton, menu().settingsButton, menu().gachaButton,
          menu().goToCustomization, menu().shopButton, menu().getFreeCoins}) {
        SCOPED_TRACE(working->gameObject().name());
        EXPECT_TRUE(working->IsInteractable());
    }
}

// The gacha fades to its scene and customization goes at once, each with an interstitial on
// the way and its first-time report; the catalogue and the shop open over the menu.
TEST_F(MainMenuTest, TheRoomsButtonsLeadToTheirScenesAndScreens) {
    struct Case {
        const char* what;
        engine::Button* MainMenu_UI_Ctl::*button;
        const char* scene;
        int interstitials;
    };
    const Case cases[] = {
        {"gacha", &MainMenu_UI_Ctl::gachaButton, "GachaScene", 1},
        {"customization", &MainMenu_UI_Ctl::goToCustomization, "CustomizationMenu", 1},
        {"catalogue", &MainMenu_UI_Ctl::shopButton, nullptr, 0},
        {"shop", &MainMenu_UI_Ctl::getFreeCoins, nullptr, 0},
    };
    SaveUsualSet(At(12, 0, 0));
    LoadMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(StepUntil([this] { return MenuShows(); }, 2.5f));
        int before = interstitialsShown();
        Tap(*(menu().*c.button));
        EXPECT_EQ(interstitialsShown(), before + c.interstitials);
        if (c.scene == nullptr) {
            Popup* top = Popup::Top(engine);
            ASSERT_NE(top, nullptr);
            EXPECT_TRUE(top->gameObject().IsChildOf(*menu().canvasTransform));
            top->ClosePopup();
            Step();
            continue;
        }
        bool atOnce = std::string(c.scene) == "CustomizationMenu";
        EXPECT_EQ(engine.scenes().activeSceneName() == c.scene, atOnce)
            << "the gacha after the black cover, customization with no fade";
        ASSERT_TRUE(StepUntil([&] { return engine.scenes().activeSceneName() == c.scene; }, 0.6f));
        GameManager::Instance()->ChangeScene("MainMenu");
        Step();
    }
}

// The gacha's mark with enough coins for a pull, customization's with a room never placed.
TEST_F(MainMenuTest, TheMarksShowWhatThereIsToDo) {
    SaveUsualSet(At(12, 0, 0), 999);
    LoadMenu();
    ASSERT_TRUE(StepUntil([this] { return MenuShows(); }, 2.5f));
    EXPECT_FALSE(menu().notificationGachaGO->activeSelf());
    EXPECT_FALSE(menu().notificationCustomizeGO->activeSelf());
    PlayerDataManager::AddCoins(1, true);
    PlayerDataManager::UnlockRandomFloor();
    menu().CheckNotificationsOnMainMenu();
    EXPECT_TRUE(menu().notificationGachaGO->activeSelf());
    EXPECT_TRUE(menu().notificationCustomizeGO->activeSelf());
}

// With every room but the secret one owned there is nothing to win, free pull or not.
TEST_F(MainMenuTest, NoGachaMarkOnceEveryRoomThatCanBeWonIsOwned) {
    SaveUsualSet(At(12, 0, 0), 5000);
    PlayerData record = Saved();
    record.unlockedFloors = {"Casino",   "Dojo",    "Graveyard", "SpaceStation", "Theater",
                             "Aquarium", "Arcade",  "Bakery",    "Disco",        "Greenhouse",
                             "IceRink",  "Library", "PirateCove"};
    settings().SetString(PlayerDataManager::playerDataKey, engine::ToJsonText(record, true));
    settings().SetInt("firstMatchPlayed", 1);
    LoadMenu();
    ASSERT_TRUE(StepUntil([this] { return MenuShows(); }, 2.5f));
    menu().CheckNotificationsOnMainMenu();
    EXPECT_FALSE(menu().notificationGachaGO->activeSelf());
}

// Opened 2 h 59 min 58 s into a set of 3 hours, the panel counts down the last two seconds,
// then renews the set and redraws itself.
TEST_F(MainMenuTest, TheMissionPanelCountsDownAndRenewsTheSet) {
    SetNow(At(14, 59, 58));
    SaveUsualSet(At(12, 0, 0));
    LoadMenu();
    ASSERT_TRUE(StepUntil([this] { return MenuShows(); }, 2.5f));
    EXPECT_EQ(menu().missionTextCounter->text(), "1/3");
    EXPECT_EQ(menu().mission1Text->text(), "Workload 40");
    EXPECT_EQ(menu().mission1Reward->text(), "+75");
    EXPECT_TRUE(menu().mission1ActiveGO->activeSelf());
    EXPECT_FALSE(menu().mission2ActiveGO->activeSelf()) << "a finished mission";
    EXPECT_TRUE(menu().mission2FinishedGO->activeSelf());

    Tap(*menu().showMissionsButton);
    EXPECT_TRUE(menu().showingMissionPanel);
    EXPECT_EQ(menu().timeLeftText->text(), "00:00:02");
    SetNow(At(14, 59, 59));
    Step();
    EXPECT_EQ(menu().timeLeftText->text(), "00:00:01");
    SetNow(At(15, 0, 0));
    Step();
    EXPECT_EQ(menu().timeLeftText->text(), "03:00:00");
    EXPECT_EQ(menu().missionTextCounter->text(), "0/3");
    EXPECT_NE(PlayerDataManager::GetCurrentMissions()[0].missionName, "Workload");
    EXPECT_EQ(menu().mission1Text->text(), PlayerDataManager::GetCurrentMissions()[0].description);
    EXPECT_TRUE(menu().mission2ActiveGO->activeSelf());
    EXPECT_EQ(Saved().booster1Amount, 3) << "a new set refills the stocks";

    // The back key closes the panel, and its countdown stops.
    engine.input().QueueKey(engine::Key::Escape, true);
    Step();
    EXPECT_FALSE(menu().showingMissionPanel);
}

// A finished mission's replace offer is never there; an unfinished one's only with a video.
TEST_F(MainMenuTest, ReplaceOffersNeedAVideoAndAnUnfinishedMission) {
    SaveUsualSet(At(12, 0, 0));
    adsMediator().ready = true;
    LoadMenu();
    EXPECT_TRUE(menu().ReplaceMission1Button->gameObject().activeSelf());
    EXPECT_FALSE(menu().ReplaceMission2Button->gameObject().activeSelf());
    adsMediator().ready = false;
    menu().SetUpMissionPanel();
    EXPECT_FALSE(menu().ReplaceMission1Button->gameObject().activeSelf());
}

// Play covers the screen with black over half a second, then the match loads; a second
// press on the way changes nothing.
TEST_F(MainMenuTest, PlayFadesToBlackAndStartsAMatch) {
    SaveUsualSet(At(12, 0, 0));
    LoadMenu();
    ASSERT_TRUE(StepUntil([this] { return MenuShows(); }, 2.5f));
    ASSERT_TRUE(AnalyticsManager::Instance(engine)->userData.firstPlayButton);
    Tap(*menu().playButton);
    SceneFader& fader = *SceneFader::Instance();
    EXPECT_TRUE(fader.leaving());
    EXPECT_FALSE(AnalyticsManager::Instance(engine)->userData.firstPlayButton) << "reported";
    StepSeconds(0.25f);
    EXPECT_GT(fader.fadeImage->color().a, 0.3f);
    EXPECT_LT(fader.fadeImage->color().a, 0.95f);
    menu().PlayButtonPressed();
    EXPECT_TRUE(InScene("MainMenu"));
    ASSERT_TRUE(StepUntil([this] { return InScene("Gameplay"); }, 0.4f));
    // The new scene comes in from black.
    Step();
    SceneFader& arriving = *SceneFader::Instance();
    EXPECT_GT(arriving.fadeImage->color().a, 0.8f);
    StepSeconds(0.4f);
    EXPECT_FALSE(arriving.fadeImage->gameObject().activeSelf());
}

// The developer's clear control deletes every stored setting and the record: the next menu
// is a first start.
TEST_F(MainMenuTest, ClearingTheDataStartsAfresh) {
    SaveUsualSet(At(12, 0, 0), 700);
    settings().SetFloat("Music", -80.0f);
    LoadMenu();
    DevManager::ClearAllData(engine, settings());
    EXPECT_FALSE(settings().HasKey("TutorialDone"));
    EXPECT_FALSE(settings().HasKey("Music"));
    EXPECT_EQ(Saved().coins, 0);
    ASSERT_TRUE(StepUntil([this] { return InScene("Gameplay"); }, 4.0f))
        << "the menu again, then the intro into the tutorial";
}

// A tip: one of the tips, its cover fading away as it comes; its button fades it out.
TEST_F(MainMenuTest, ATipComesAtTheMatchStartAndGoesOnItsButton) {
    SaveUsualSet(At(12, 0, 0));
    LoadMatchShowingItsScreens();
    TipsPopup* tip = Top<TipsPopup>();
    ASSERT_NE(tip, nullptr);
    const std::vector<TipsPopup::Tip>& tips = TipsPopup::Tips();
    EXPECT_TRUE(std::any_of(tips.begin(), tips.end(), [&](const TipsPopup::Tip& t) {
        return tip->gameObject().name() == t.name;
    }));
    StepSeconds(TipsPopup::fadeTime + 0.05f);
    EXPECT_FLOAT_EQ(tip->darkFader->color().a, 0.0f);
    Tap(*tip->button);
    EXPECT_TRUE(tip->leaving());
    StepSeconds(TipsPopup::fadeTime / 2);
    EXPECT_GT(tip->canvasGroup->alpha(), 0.05f);
    EXPECT_LT(tip->canvasGroup->alpha(), 0.95f);
    ASSERT_TRUE(StepUntil([this] { return Top<TipsPopup>() == nullptr; }, 0.5f));

    LoadMatchShowingItsScreens();
    ASSERT_NE(Top<TipsPopup>(), nullptr);
    engine.SendApplicationPause(true);
    ASSERT_TRUE(StepUntil([this] { return Top<TipsPopup>() == nullptr; }, 1.0f))
        << "going to the background closes it";
}

// The spinner turns clockwise once a second, on real time, one at a time.
TEST_F(MainMenuTest, TheLoadingSpinnerTurnsOnceASecond) {
    SaveUsualSet(At(12, 0, 0));
    LoadMenu();
    ASSERT_TRUE(StepUntil([this] { return MenuShows(); }, 2.5f));
    engine::GameObject& parent = *menu().canvasTransform;
    LoadingPopup& spinner = LoadingPopup::GetInstance(parent);
    EXPECT_EQ(&LoadingPopup::GetInstance(parent), &spinner);
    engine.time().SetTimeScale(0.0f);
    StepSeconds(0.25f);
    EXPECT_NEAR(spinner.loadingImage->transform().localEulerAngles().z, -90.0f, 2.0f);
    StepSeconds(1.0f);
    EXPECT_NEAR(spinner.loadingImage->transform().localEulerAngles().z, -450.0f, 2.0f);
    engine.time().SetTimeScale(1.0f);
    engine.SendApplicationPause(true);
    Step();
    EXPECT_EQ(LoadingPopup::Current(), nullptr);
}

}  // namespace
