#include <gtest/gtest.h>

#include "analytics/ErrorManager.h"
#include "audio/AudioManager.h"
#include "audio/GameSounds.h"
#include "audio/GeneralAudioController.h"
#include "audio/HeardSounds.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/PausePopup.h"
#include "frontend/PostMatchMissionsPopup.h"
#include "frontend/ScreensFixture.h"
#include "match/DirectionButton.h"
#include "match/Gameplay_Ctl.h"
#include "match/Input_Ctl.h"
#include "match/UI_Ctl.h"

namespace {

class PauseScreenTest : public ScreensFixture {
protected:
    // Opens the pause screen with the HUD's pause button, waits out its opening.
    PausePopup& Pause() {
        Tap(*match().uI_Ctl->pauseButton);
        PausePopup* pause = Top<PausePopup>();
        EXPECT_NE(pause, nullptr);
        StepSeconds(0.5f);
        return *pause;
    }
};

// The car and the spawning stop as the screen opens and come back only once its closing
// animation has played; time stands still in between, and the spawn clock leaves out the
// time paused.
TEST_F(PauseScreenTest, ResumingLetsTheMatchGoOnlyAfterTheClosingAnimation) {
    LoadMatch();
    float spawnClock = match().spawning.pauseTime;
    PausePopup& pause = Pause();
    EXPECT_EQ(engine.time().timeScale(), 0.0f) << "the opening animation froze time";
    EXPECT_FALSE(elevator().allowMovement);
    EXPECT_FALSE(match().spawning.allowSpawn);
    float frozenAt = engine.time().time();
    StepSeconds(3.0f);
    EXPECT_EQ(engine.time().time(), frozenAt);
    int sessionLength = match().currentGameplaySession.sessionLeght;

    Tap(*pause.resumeButton);
    EXPECT_EQ(engine.time().timeScale(), 1.0f) << "time runs while the screen leaves";
    EXPECT_TRUE(pause.closingPopup);
    EXPECT_FALSE(elevator().allowMovement) << "not before the closing animation ends";
    EXPECT_FALSE(match().spawning.allowSpawn);
    ASSERT_TRUE(StepUntil([&] { return Top<PausePopup>() == nullptr; }, 1.0f));
    EXPECT_TRUE(elevator().allowMovement);
    EXPECT_TRUE(match().spawning.allowSpawn);
    EXPECT_EQ(match().currentGameplaySession.sessionLeght, sessionLength);
    EXPECT_GT(match().spawning.pauseTime, spawnClock) << "the open and closing time is kept off";
}

// The quit button, the corner's way home, both end the match without a full floor.
TEST_F(PauseScreenTest, QuittingEndsTheMatchAsAForcedGameOver) {
    for (bool home : {false, true}) {
        SCOPED_TRACE(home ? "home" : "quit");
        LoadMatch();
        PausePopup& pause = Pause();
        Tap(home ? *pause.backButton : *pause.quiteGameButton);
        EXPECT_TRUE(match().gameOver);
        EXPECT_EQ(match().fullFloor(), nullptr);
        EXPECT_TRUE(match().currentGameplaySession.quitGame);
        EXPECT_TRUE(match().currentGameplaySession.forcedGameOver);
        EXPECT_EQ(engine.time().timeScale(), 1.0f);
        EXPECT_NE(WaitFor<PostMatchMissionsPopup>(1.0f), nullptr) << "the match's end follows";
        EXPECT_FALSE(elevator().allowMovement) << "an ended match stays still";
    }
}

// The back key pauses a match being played and resumes a paused one; losing the focus
// pauses too, and a second loss opens no second screen.
TEST_F(PauseScreenTest, TheBackKeyAndTheFocusOpenIt) {
    LoadMatch();
    engine.input().QueueKey(engine::Key::Escape, true);
    Step();
    engine.input().QueueKey(engine::Key::Escape, false);
    Step();
    PausePopup* pause = Top<PausePopup>();
    ASSERT_NE(pause, nullptr);
    StepSeconds(0.5f);
    engine.input().QueueKey(engine::Key::Escape, true);
    Step();
    EXPECT_TRUE(pause->closingPopup) << "the back key on the pause screen resumes";
    engine.input().QueueKey(engine::Key::Escape, false);
    ASSERT_TRUE(StepUntil([&] { return Top<PausePopup>() == nullptr; }, 1.0f));
    EXPECT_FALSE(match().gameOver);

    engine.SendApplicationPause(true);
    engine.SendApplicationPause(true);
    Step();
    EXPECT_NE(Top<PausePopup>(), nullptr);
    StepSeconds(0.5f);
    int screens = 0;
    for (size_t i = 0; i < engine.RootCount(); ++i) {
        std::vector<PausePopup*> found;
        engine.GetRoot(i).GetComponentsInChildren<PausePopup>(found);
        screens += static_cast<int>(found.size());
    }
    EXPECT_EQ(screens, 1);
}

// The switches store the volume settings and show their muted looks; support without an
// address says so on the screen.
TEST_F(PauseScreenTest, SwitchesStoreTheSettingsAndSupportAnswers) {
    LoadMatch();
    PausePopup& pause = Pause();
    const engine::Sprite* soundOn = pause.soundImage->sprite();
    const engine::Sprite* musicOn = pause.musicImage->sprite();
    Tap(*pause.soundButton);
    EXPECT_TRUE(AudioManager::SndfxMuted());
    EXPECT_FLOAT_EQ(settings().GetFloat("SndFx"), AudioManager::mutedValue);
    EXPECT_EQ(pause.soundImage->sprite(), pause.soundMuted);
    Tap(*pause.musicButton);
    EXPECT_TRUE(AudioManager::MusicMuted());
    EXPECT_FLOAT_EQ(settings().GetFloat("Music"), AudioManager::mutedValue);
    EXPECT_EQ(pause.musicImage->sprite(), pause.musicMuted);
    Tap(*pause.soundButton);
    Tap(*pause.musicButton);
    EXPECT_EQ(pause.soundImage->sprite(), soundOn);
    EXPECT_EQ(pause.musicImage->sprite(), musicOn);
    EXPECT_FLOAT_EQ(settings().GetFloat("Music"), AudioManager::musicOnValue);

    Tap(*pause.supportButton);
    EXPECT_EQ(pause.supportText->text(), std::string(ErrorManager::noSupportAddressText));
}

// The switches tell the truth in a match: music switched off stops the match's music at
// once, and effects switched off silence the match's effects, until they are switched on.
TEST_F(PauseScreenTest, TheSwitchesSilenceTheMatchsMusicAndEffectsAtOnce) {
    LoadSounds();
    LoadMatch();
    const engine::AudioMixer& mixer = *sounds()->mixer();
    engine::AudioSource& music = *GeneralAudioController::Instance()->gameplayMusicSource;
    ASSERT_TRUE(music.IsPlaying());
    PausePopup& pause = Pause();
    Tap(*pause.musicButton);
    Tap(*pause.soundButton);
    EXPECT_FLOAT_EQ(mixer.FindGroup("Music")->Gain(), 0.0f);
    EXPECT_FLOAT_EQ(mixer.FindGroup("SndFx")->Gain(), 0.0f);
    EXPECT_EQ(pause.musicImage->sprite(), pause.musicMuted);
    Tap(*pause.resumeButton);
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(mixer.FindGroup("Music")->Gain(), 0.0f) << "still off in play";

    PausePopup& again = Pause();
    EXPECT_EQ(again.musicImage->sprite(), again.musicMuted);
    EXPECT_EQ(again.soundImage->sprite(), again.soundMuted);
    Tap(*again.musicButton);
    Tap(*again.soundButton);
    EXPECT_FLOAT_EQ(mixer.FindGroup("Music")->Gain(), 1.0f);
    EXPECT_FLOAT_EQ(mixer.FindGroup("SndFx")->Gain(), 1.0f);
    EXPECT_TRUE(music.IsPlaying()) << "the match's music, where it had got to";
    EXPECT_FALSE(GeneralAudioController::Instance()->menuMusicSource->IsPlaying());
}

// The kit's buttons click, but for the hold-to-move ones (the car has its own sound), and the
// pause screen speaks as it comes in and sounds as it leaves.
TEST_F(PauseScreenTest, ButtonsClickAndThePauseScreenSpeaksAndSoundsOut) {
    LoadSounds();
    HeardSounds heard;
    heard.Listen(engine);
    LoadMatch();
    auto count = [&](GameSounds::Effect effect) { return heard.Count(sounds()->Get(effect)); };
    const engine::Button& up =
        *match().GetComponent<Input_Ctl>()->upDirectionButton->GetComponent<engine::Button>();
    // The match's own screens before play spoke already.
    const int clicks = count(GameSounds::Effect::ButtonClick);
    const int voices = count(GameSounds::Effect::PopupVoice);
    const int outs = count(GameSounds::Effect::PopupOut);
    Tap(up);
    EXPECT_EQ(count(GameSounds::Effect::ButtonClick), clicks);
    PausePopup& pause = Pause();
    EXPECT_EQ(count(GameSounds::Effect::ButtonClick), clicks + 1);
    EXPECT_EQ(count(GameSounds::Effect::PopupVoice), voices + 1);
    Tap(*pause.resumeButton);
    Step();
    EXPECT_EQ(count(GameSounds::Effect::ButtonClick), clicks + 2);
    EXPECT_EQ(count(GameSounds::Effect::PopupOut), outs + 1);
}

}  // namespace
