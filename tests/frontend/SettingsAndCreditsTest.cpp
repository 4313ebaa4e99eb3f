/*
 * Drives the settings and credits screens of the running main menu by taps and holds, and checks
 * what they show, store, play and unlock. A test first writes the stored settings it needs, then
 * calls StartInMenu, then OpenSettings or OpenCredits, which goes through the settings; the order
 * matters because the game starts from what is stored. Results are read from several places: the
 * screen objects, the settings store, the mixer's gains, the list of heard sounds, and the
 * player's data both live and as saved. Sound counts run on through a test, so they are mostly
 * compared with a count taken earlier.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/GameSounds.h"
#include "audio/GeneralAudioController.h"
#include "audio/HeardSounds.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/CreditsPopup.h"
#include "frontend/MainMenu_UI_Ctl.h"
#include "frontend/ScreensFixture.h"
#include "frontend/SettingsPopup.h"
#include "match/Pointer.h"
#include "progress/PlayerData.h"
#include "progress/PlayerDataManager.h"
#include "records/FloorSO.h"
#include "run/GameManager.h"

namespace {

using Effect = GameSounds::Effect;

// The settings and credits screens in the main menu of a real run with the game's sounds,
// headless: opened from the menu's settings button, pressed through the engine's input, and
// heard through an output that lists what plays.
class SettingsAndCreditsTest : public ScreensFixture {
protected:
    void SetUp() override {
        LoadSounds();
        // Listening starts before a scene is loaded, so the sounds of the menu's own start are
        // counted as well.
        heard.Listen(engine);
    }

    MainMenu_UI_Ctl& menu() const { return *MainMenu_UI_Ctl::Instance(); }

    // The menu as a player finds it, the stored settings as the test left them.
    void StartInMenu() {
        ASSERT_NO_FATAL_FAILURE(LoadMenu());
        // The menu's canvas is not taken to be active right after the load; it gets up to 2.5
        // seconds of frames to appear.
        ASSERT_TRUE(StepUntil([this] { return menu().canvasTransform->activeSelf(); }, 2.5f));
    }

    // Opens the settings from the menu's button and lets them pop in.
    SettingsPopup& OpenSettings() {
        // The tap steps one frame itself; the 30 after it make half a second at 1/60 s a frame, by
        // which time the screen must be on top.
        Tap(*menu().settingsButton);
        Step(30);
        SettingsPopup* settings = Top<SettingsPopup>();
        EXPECT_NE(settings, nullptr);
        return *settings;
    }

    // Opens the credits from the settings.
    CreditsPopup& OpenCredits() {
        Tap(*OpenSettings().creditsButton);
        Step(30);
        CreditsPopup* credits = Top<CreditsPopup>();
        EXPECT_NE(credits, nullptr);
        return *credits;
    }

    // Takes the screens' button pointers as they are and fails the test on a null one. Declaring
    // this overload hides the base class's Tap, so the using line below brings back the one that
    // takes a reference.
    void Tap(const engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ScreensFixture::Tap(*button);
    }
    using ScreensFixture::Tap;

    // Asks for the whole chain of parents, so a picture switched on under an inactive parent
    // counts as not shown, and so does a null one.
    static bool Shows(const engine::GameObject* look) {
        return look != nullptr && look->ActiveInHierarchy();
    }
    // The gain the mixer really applies, as opposed to the value stored in the settings: 0 is
    // silent and 1 is full level.
    float ChannelGain(const char* group) const {
        return sounds()->mixer()->FindGroup(group)->Gain();
    }
    int Heard(Effect effect) const { return heard.Count(sounds()->Get(effect)); }
    static bool Lists(const std::vector<std::string>& rooms) {
        return std::find(rooms.begin(), rooms.end(), CreditsPopup::secretRoom) != rooms.end();
    }
    // Looks at the live player data. Whether the room was also written to the store is checked
    // apart, through Saved().
    static bool OwnsSecretRoom() { return Lists(PlayerDataManager::GetUnlockedFloors()); }
    // Holds the credits' logo down for `frames` frames of 1/60 s.
    void HoldLogo(const CreditsPopup& credits, int frames) {
        // The finger is still down when this returns, so frames stepped afterwards go on counting
        // towards the hold.
        Pointer::Press(engine, credits.logoButton->gameObject());
        Step(frames);
    }
    void LetGoOfLogo(const CreditsPopup& credits) {
        Pointer::Release(engine, credits.logoButton->gameObject());
        Step();
    }

    HeardSounds heard;
};

TEST_F(SettingsAndCreditsTest, TheMenusSettingsButtonOpensTheSettingsInItsScreenLayer) {
    engine::Application::Facts facts;
    facts.version = "1.2";
    // Set before the settings screen opens, since its version text is built from these facts:
    // "1.2" shows as "v1.2".
    engine.application().SetFacts(facts);
    StartInMenu();
    EXPECT_TRUE(menu().settingsButton->IsInteractable());
    // Counted just before the opening, so that just the interstitial belonging to this tap is
    // measured.
    int interstitials = interstitialsShown();
    SettingsPopup& settings = OpenSettings();
    EXPECT_EQ(settings.gameObject().parent(), menu().canvasTransform);
    EXPECT_EQ(interstitialsShown(), interstitials + 1);
    EXPECT_EQ(settings.versionText->text(), "v1.2");
    // The back key closes it, as its close button does.
    engine.input().QueueKey(engine::Key::Escape, true);
    // Key down and key up are queued on either side of a frame, so the engine sees the key held in
    // one frame and let go in a later one. The half second then covers the closing.
    Step();
    engine.input().QueueKey(engine::Key::Escape, false);
    StepSeconds(0.5f);
    EXPECT_EQ(Top<SettingsPopup>(), nullptr);
}

// The switches show what is stored, as the volume settings read it.
struct StoredSwitches {
    // The two store flags tell a key that is absent from one that holds 0. With a flag false the
    // matching level is not written and its number in the row means nothing.
    const char* name;
    bool storeMusic, storeSndFx;
    float music, sndFx;
    bool musicOff, sndFxOff;
};

class StoredSwitchesTest : public SettingsAndCreditsTest,
                           public ::testing::WithParamInterface<StoredSwitches> {};

TEST_P(StoredSwitchesTest, TheSwitchesShowTheStoredSettings) {
    const StoredSwitches& c = GetParam();
    // Written before the menu starts, as a returning player's settings would be. An absent key has
    // to behave like a switch that is on.
    if (c.storeMusic) {
        settings().SetFloat("Music", c.music);
    }
    if (c.storeSndFx) {
        settings().SetFloat("SndFx", c.sndFx);
    }
    StartInMenu();
    SettingsPopup& screen = OpenSettings();
    EXPECT_EQ(Shows(screen.musicMuted), c.musicOff);
    EXPECT_EQ(Shows(screen.musicUnmuted), !c.musicOff);
    EXPECT_EQ(Shows(screen.soundMuted), c.sndFxOff);
    EXPECT_EQ(Shows(screen.soundUnmuted), !c.sndFxOff);
    // The gain is 0 or 1 in these cases, whatever number is stored: music stored as 100 still
    // gives 1, not something louder.
    EXPECT_FLOAT_EQ(ChannelGain("Music"), c.musicOff ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(ChannelGain("SndFx"), c.sndFxOff ? 0.0f : 1.0f);
}

// In MusicOff and EffectsOff one channel is stored at -80 while the other has no key, which shows
// that the two do not affect each other. BothOn holds the values the switches themselves write
// when turned on, 100 for music and 0 for effects.
INSTANTIATE_TEST_SUITE_P(
    Stored, StoredSwitchesTest,
    ::testing::Values(StoredSwitches{"FirstStart", false, false, 0, 0, false, false},
                      StoredSwitches{"MusicOff", true, false, -80, 0, true, false},
                      StoredSwitches{"EffectsOff", false, true, 0, -80, false, true},
                      StoredSwitches{"BothOn", true, true, 100, 0, false, false}),
    [](const ::testing::TestParamInfo<StoredSwitches>& info) { return info.param.name; });

// Both switches write -80 for off, but differ for on: effects go back to 0 and music goes to 100.
// Either way the channel's gain ends at 1.
TEST_F(SettingsAndCreditsTest, TheSwitchesStoreAsTheSettingsSayAndSilenceTheirChannel) {
    StartInMenu();
    SettingsPopup& screen = OpenSettings();
    ASSERT_TRUE(GeneralAudioController::Instance()->menuMusicSource->IsPlaying());

    Tap(screen.soundButton);
    EXPECT_FLOAT_EQ(settings().GetFloat("SndFx"), -80.0f);
    EXPECT_FLOAT_EQ(ChannelGain("SndFx"), 0.0f);
    EXPECT_TRUE(Shows(screen.soundMuted));
    EXPECT_FALSE(Shows(screen.soundUnmuted));
    EXPECT_TRUE(Shows(screen.musicUnmuted)) << "only the sound switch changes";
    // Nothing has written the music key in this run, so its presence here would mean that the
    // sound switch had touched it.
    EXPECT_FALSE(settings().HasKey("Music"));
    Tap(screen.soundButton);
    EXPECT_FLOAT_EQ(settings().GetFloat("SndFx"), 0.0f) << "the mixer's level at start";
    EXPECT_FLOAT_EQ(ChannelGain("SndFx"), 1.0f);
    EXPECT_TRUE(Shows(screen.soundUnmuted));

    Tap(screen.musicButton);
    EXPECT_FLOAT_EQ(settings().GetFloat("Music"), -80.0f);
    EXPECT_FLOAT_EQ(ChannelGain("Music"), 0.0f);
    // Switching music off stops the source itself besides silencing the channel, and switching it
    // on must start it again.
    EXPECT_FALSE(GeneralAudioController::Instance()->menuMusicSource->IsPlaying());
    EXPECT_TRUE(Shows(screen.musicMuted));
    EXPECT_TRUE(Shows(screen.soundUnmuted)) << "only the music switch changes";
    Tap(screen.musicButton);
    EXPECT_FLOAT_EQ(settings().GetFloat("Music"), 100.0f);
    EXPECT_FLOAT_EQ(ChannelGain("Music"), 1.0f);
    EXPECT_TRUE(GeneralAudioController::Instance()->menuMusicSource->IsPlaying());
    EXPECT_TRUE(Shows(screen.musicUnmuted));
}

// Every button clicks (a disabled one is silent), and each pop-up speaks as it comes in and
// sounds as it leaves.
TEST_F(SettingsAndCreditsTest, ButtonsClickAndPopupsSpeakAsTheyComeAndSoundAsTheyGo) {
    StartInMenu();
    // Taken after the menu has started, so clicks and voices from before do not matter; the checks
    // below add to these two numbers.
    const int clicks = Heard(Effect::ButtonClick);
    const int voices = Heard(Effect::PopupVoice);
    SettingsPopup& screen = OpenSettings();
    EXPECT_EQ(Heard(Effect::ButtonClick), clicks + 1) << "the menu's settings button";
    EXPECT_EQ(Heard(Effect::PopupVoice), voices + 1);
    EXPECT_EQ(heard.ChannelOf(sounds()->Get(Effect::PopupVoice)), "SndFx");
    EXPECT_EQ(heard.ChannelOf(sounds()->Get(Effect::ButtonClick)), "SndFx");

    Tap(screen.supportButton);
    EXPECT_EQ(Heard(Effect::ButtonClick), clicks + 2);
    EXPECT_EQ(screen.supportText->text(), "No support e-mail address is set up for this game.");
    Tap(screen.restartButton);
    EXPECT_EQ(Heard(Effect::ButtonClick), clicks + 2)
        << "restarting is not offered: disabled and silent";
    EXPECT_FALSE(screen.restartButton->interactable());
    // Two taps bring the count from clicks + 2 to clicks + 4 and leave the effects switched on, as
    // they were. The first one counts although it mutes the channel.
    Tap(screen.soundButton);
    Tap(screen.soundButton);
    EXPECT_EQ(Heard(Effect::ButtonClick), clicks + 4) << "the switch clicks like any button";

    Tap(screen.creditsButton);
    EXPECT_EQ(Heard(Effect::ButtonClick), clicks + 5);
    Step(30);
    CreditsPopup* credits = Top<CreditsPopup>();
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->gameObject().parent(), menu().canvasTransform)
        << "over the settings, in the menu's screen layer";
    EXPECT_EQ(Heard(Effect::PopupVoice), voices + 2);
    // A press and release this short is far below the hold time, so it neither clicks nor unlocks
    // the room.
    Tap(credits->logoButton);
    EXPECT_EQ(Heard(Effect::ButtonClick), clicks + 5) << "the logo is held, not clicked";

    bool creditsClosed = false;
    engine::Subscription closed = credits->OnPopupClosed().Subscribe([&] { creditsClosed = true; });
    const int outs = Heard(Effect::PopupOut);
    Tap(credits->okButton);
    EXPECT_EQ(Heard(Effect::ButtonClick), clicks + 6);
    // The leaving sound is looked for one frame after the click, not in the same frame.
    Step();
    EXPECT_EQ(Heard(Effect::PopupOut), outs + 1);
    EXPECT_FALSE(creditsClosed) << "it leaves through its Out first";
    StepSeconds(0.5f);
    EXPECT_TRUE(creditsClosed);
    // Compares addresses: it has to be the very screen opened at the start, kept alive under the
    // credits, and not a new one.
    EXPECT_EQ(Top<SettingsPopup>(), &screen) << "back to the settings";

    // A counter instead of a flag, so that a closing announced twice would fail too.
    int closings = 0;
    engine::Subscription gone = screen.OnPopupClosed().Subscribe([&] { ++closings; });
    Tap(screen.closeButton);
    StepSeconds(0.5f);
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(Top<SettingsPopup>(), nullptr);
    EXPECT_EQ(Heard(Effect::ButtonClick), clicks + 7);
    EXPECT_EQ(Heard(Effect::PopupOut), outs + 2);
    EXPECT_TRUE(errors().empty());
}

TEST_F(SettingsAndCreditsTest, HoldingTheLogoForItsTimeUnlocksTheSecretRoomAndSavesIt) {
    StartInMenu();
    CreditsPopup& credits = OpenCredits();
    // Fixes the number the frame counts below rest on: 5 seconds at 60 frames a second are 300
    // frames.
    ASSERT_FLOAT_EQ(credits.timeForSecretRoomUnlock, 5.0f);
    ASSERT_FALSE(credits.secretAlreadyUnlocked);
    ASSERT_FALSE(OwnsSecretRoom());
    // Starting rooms are counted as well, so the unlock is measured as one more than this.
    const int unlocksBefore = PlayerDataManager::GetPlayerData().unlockedFloorsCount;

    // The hold counts from the frame the finger comes down: 299 frames of 1/60 s are short
    // of 5 seconds, the 300th makes them.
    HoldLogo(credits, 299);
    EXPECT_FALSE(OwnsSecretRoom());
    EXPECT_FALSE(credits.secretReveal->activeSelf());
    EXPECT_GT(credits.logoButton->transform().localScale().x, 1.05f) << "it grows as it is held";
    // The 300th frame of the same hold, as the finger was not lifted after the 299.
    Step();
    EXPECT_TRUE(OwnsSecretRoom());
    // The record is read from the store again, which shows that the unlock was written without
    // waiting for the screen to close.
    EXPECT_TRUE(Lists(Saved().unlockedFloors)) << "saved at once";
    EXPECT_FALSE(Lists(Saved().floorsToUnlock));
    EXPECT_EQ(PlayerDataManager::GetPlayerData().unlockedFloorsCount, unlocksBefore + 1);
    // The newly unlocked room is expected at the end of the list.
    const std::vector<const FloorSO*>& owned = GameManager::Instance()->unlockedFloors;
    ASSERT_FALSE(owned.empty());
    EXPECT_EQ(owned.back()->floorName, "Tinkerden") << "the run's room lists know it";
    EXPECT_TRUE(PlayerDataManager::HasNeverEquippedFloors()) << "new for the customization";

    // The reveal: the room's picture and name, its sound, then a note that stays.
    EXPECT_TRUE(credits.secretReveal->activeSelf());
    EXPECT_EQ(credits.secretRoomName->text(), "Tinkerden");
    EXPECT_EQ(credits.secretRoomPicture->sprite(), owned.back()->floorSprite);
    EXPECT_EQ(Heard(Effect::SecretRoom), 1);
    EXPECT_FLOAT_EQ(credits.logoButton->transform().localScale().x, 1.0f);
    // Pop, hold and fade follow one another, so their times are added; the extra tenth of a second
    // covers rounding to whole frames.
    StepSeconds(credits.revealPopTime + credits.revealHoldTime + credits.revealFadeTime + 0.1f);
    EXPECT_FALSE(credits.secretReveal->activeSelf());
    EXPECT_TRUE(credits.secretNote->gameObject().activeSelf());

    // Holding on, or again, does nothing more.
    HoldLogo(credits, 400);
    EXPECT_EQ(PlayerDataManager::GetPlayerData().unlockedFloorsCount, unlocksBefore + 1);
    EXPECT_EQ(Heard(Effect::SecretRoom), 1);
    EXPECT_TRUE(errors().empty());
}

TEST_F(SettingsAndCreditsTest, LettingGoOfTheLogoEarlyStartsTheCountAgain) {
    StartInMenu();
    CreditsPopup& credits = OpenCredits();
    // 290 and 290 frames add up to 580, well over the needed 300, yet each hold is 10 frames
    // short. Only a count that restarts at zero keeps the room locked.
    HoldLogo(credits, 290);
    LetGoOfLogo(credits);
    EXPECT_EQ(credits.heldSeconds(), 0.0);
    EXPECT_FLOAT_EQ(credits.logoButton->transform().localScale().x, 1.0f);
    HoldLogo(credits, 290);
    EXPECT_FALSE(OwnsSecretRoom()) << "two holds short of the time are not one long one";
    LetGoOfLogo(credits);
    // Sliding the finger off the logo lets go of it too.
    HoldLogo(credits, 200);
    engine.input().QueuePointerMove({1.0f, 1.0f});
    Step(200);
    EXPECT_FALSE(OwnsSecretRoom());
    EXPECT_FALSE(credits.secretReveal->activeSelf());
    EXPECT_EQ(Heard(Effect::SecretRoom), 0);
}

TEST_F(SettingsAndCreditsTest, APlayerWhoOwnsTheSecretRoomFindsANoteAndHoldingDoesNothing) {
    StartInMenu();
    const FloorSO* secret = nullptr;
    // The room is looked up by name among those still locked, because unlocking takes the room's
    // record and not its name.
    for (const FloorSO* room : GameManager::Instance()->lockedFloors) {
        if (room->floorName == CreditsPopup::secretRoom) {
            secret = room;
        }
    }
    ASSERT_NE(secret, nullptr);
    // Done before the credits open, so that the screen finds the room already owned when it
    // appears.
    PlayerDataManager::UnlockFloor(*secret);
    const int unlocks = PlayerDataManager::GetPlayerData().unlockedFloorsCount;

    CreditsPopup& credits = OpenCredits();
    EXPECT_TRUE(credits.secretAlreadyUnlocked);
    EXPECT_TRUE(credits.secretNote->gameObject().activeSelf());
    // Only the room's name is looked for, which leaves the rest of the note's wording free to
    // change.
    EXPECT_NE(credits.secretNote->text().find("Tinkerden"), std::string::npos);
    HoldLogo(credits, 400);
    EXPECT_EQ(PlayerDataManager::GetPlayerData().unlockedFloorsCount, unlocks);
    EXPECT_FALSE(credits.secretReveal->activeSelf());
    EXPECT_EQ(Heard(Effect::SecretRoom), 0);
}

}  // namespace
