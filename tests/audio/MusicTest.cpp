/*
 * Takes a real run through the menu, matches and the gacha scene and checks which music sources
 * play, how loud they are and where in their clips they stand. SetUp loads only the sounds; each
 * test then enters through StartInMenu or LoadMatch, writing a stored music setting first if the
 * start should find it. Playing names the active sources, while volume, position and the gain of
 * the Music channel are read separately. Fades are sampled by stepping time to chosen moments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/GameSounds.h"
#include "audio/GeneralAudioController.h"
#include "audio/InGameAudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "match/Gameplay_Ctl.h"
#include "match/MatchFixture.h"
#include "run/GameManager.h"

namespace {

// The music controller of a real run with the game's sounds, headless: the sources keep
// time without a sound device.
class MusicTest : public MatchFixture {
protected:
    void SetUp() override {
        LoadSounds();
        ASSERT_NE(sounds()->Get(GameSounds::Music::Gameplay), nullptr);
    }

    GeneralAudioController& music() const { return *GeneralAudioController::Instance(); }
    // What the "Music" channel lets through: 1 as authored, 0 silenced.
    float MusicChannelGain() const { return sounds()->mixer()->FindGroup("Music")->Gain(); }

    void StartInMenu() {
        ASSERT_NO_FATAL_FAILURE(LoadContent());
        ASSERT_TRUE(engine.scenes().LoadScene("MainMenu"));
        // LoadScene only asks for the scene. For this first one the load is carried out explicitly
        // and Step then runs a frame, while the LoadScene helper below leaves the pending load to
        // Step.
        engine.scenes().CarryOutPendingLoad(engine);
        Step();
    }

    void LoadScene(const char* name) {
        ASSERT_TRUE(engine.scenes().LoadScene(name));
        Step();
    }

    // The music sources that are playing.
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        GeneralAudioController& controller = music();
        // The order of this table is the order of the result, whichever source started first.
        // Expected lists must follow it: menu and match together are always {"menu", "match"}.
        const std::pair<const char*, engine::AudioSource*> sources[] = {
            {"menu", controller.menuMusicSource},
            {"match", controller.gameplayMusicSource},
            {"fast", controller.gameplayMusicFastSource},
            {"gacha", controller.gachaMusicSource}};
        for (const auto& [name, source] : sources) {
            if (source->IsPlaying()) {
                names.emplace_back(name);
            }
        }
        return names;
    }

    using Names = std::vector<std::string>;
};

TEST_F(MusicTest, AFirstStartPlaysTheMenuMusicWithTheSwitchShowingMusicOn) {
    StartInMenu();
    EXPECT_EQ(Playing(), Names{"menu"});
    EXPECT_TRUE(music().music);
    EXPECT_FALSE(AudioManager::MusicMuted());
    EXPECT_FALSE(AudioManager::SndfxMuted());
    // Music is on by default without a stored value, so a first start must not write one.
    EXPECT_FALSE(settings().HasKey("Music"));
}

TEST_F(MusicTest, MusicSwitchedOffInAnEarlierRunKeepsEveryPieceSilent) {
    // Written before the menu loads, as a value left by an earlier run would be.
    settings().SetFloat("Music", AudioManager::mutedValue);
    StartInMenu();
    EXPECT_EQ(Playing(), Names{});
    EXPECT_TRUE(AudioManager::MusicMuted());
    settings().SetInt("TutorialDone", 1);
    GameManager::Instance()->ChangeScene("Gameplay");
    ASSERT_TRUE(StartPlaying());
    EXPECT_EQ(Playing(), Names{});
    // The hotel's ambience is no music: it plays all the same.
    EXPECT_TRUE(InGameAudioManager::Instance()->hotelBgSource->IsPlaying());
}

TEST_F(MusicTest, AMatchStartsItsMusicAtFullVolumeWhileTheMenuMusicFadesOut) {
    StartInMenu();
    StepSeconds(3.0f);
    settings().SetInt("TutorialDone", 1);
    GameManager::Instance()->ChangeScene("Gameplay");
    ASSERT_TRUE(StartPlaying());
    // Both play at once during the change: the match music starts at full volume while the menu
    // music is still on its way down.
    EXPECT_EQ(Playing(), (Names{"menu", "match"}));
    EXPECT_FLOAT_EQ(music().gameplayMusicSource->volume(), 1.0f);
    EXPECT_LT(music().gameplayMusicSource->time(), 0.1f);
    EXPECT_FLOAT_EQ(music().gameplayMusicFastSource->volume(), 0.0f);
    EXPECT_TRUE(InGameAudioManager::Instance()->hotelBgSource->IsPlaying());
    StepSeconds(0.5f);
    float halfWay = music().menuMusicSource->volume();
    EXPECT_GT(halfWay, 0.0f);
    EXPECT_LT(halfWay, 1.0f);
    // The fade takes half the fade-out time, then the menu source stops, ready at full
    // volume for its next turn.
    StepSeconds(0.6f);
    EXPECT_EQ(Playing(), Names{"match"});
    EXPECT_FLOAT_EQ(music().menuMusicSource->volume(), 1.0f);
}

TEST_F(MusicTest, TheFastMusicTakesOverAtTheSameShareOfItsClip) {
    LoadMatch();
    StopSpawning();
    StepSeconds(7.3f);
    engine::AudioSource& match = *music().gameplayMusicSource;
    engine::AudioSource& fast = *music().gameplayMusicFastSource;
    // The two clips may differ in length, so positions are compared as shares. For example, 8 s
    // into an 80 s clip is 0.1, which is 6 s into a 60 s clip.
    float share = match.time() / match.clip()->Length();
    // Away from the start, so that a fast clip simply begun at 0 could not pass the comparison
    // below.
    ASSERT_GT(share, 0.1f);
    music().GameplayMusicToFast();
    EXPECT_NEAR(fast.time() / fast.clip()->Length(), share, 1e-4f);
    EXPECT_EQ(Playing(), (Names{"match", "fast"}));
    StepSeconds(GeneralAudioController::speedChangeFade + 0.05f);
    EXPECT_EQ(Playing(), Names{"fast"});
    EXPECT_FLOAT_EQ(fast.volume(), 1.0f);
    EXPECT_FLOAT_EQ(match.volume(), 0.0f);
}

TEST_F(MusicTest, ASpeedChangeWithinFourSecondsOfTheLastOrForThePlayingSpeedIsIgnored) {
    LoadMatch();
    StopSpawning();
    StepSeconds(5.0f);
    GeneralAudioController& controller = music();
    // A refused request must not open a new four-second window, or the request for fast music
    // right after it would be refused as well.
    controller.GameplayMusicToSlow();
    EXPECT_EQ(Playing(), Names{"match"}) << "slow music is playing already";
    controller.GameplayMusicToFast();
    StepSeconds(1.0f);
    ASSERT_EQ(Playing(), Names{"fast"});
    // Counted from the change to fast music, slow music is asked for at 1.0 s, 3.5 s and 4.1 s,
    // and only the last is granted. If refused requests restarted the window, the one at 4.1 s
    // would come just 0.6 s after the one before and fail too.
    controller.GameplayMusicToSlow();
    StepSeconds(2.5f);
    controller.GameplayMusicToSlow();
    EXPECT_EQ(Playing(), Names{"fast"}) << "3.5 s after the last change";
    StepSeconds(0.6f);
    engine::AudioSource& fast = *controller.gameplayMusicFastSource;
    float share = fast.time() / fast.clip()->Length();
    controller.GameplayMusicToSlow();
    engine::AudioSource& match = *controller.gameplayMusicSource;
    // The way back keeps the share of the clip as well, rather than resuming where the slow music
    // had left off.
    EXPECT_NEAR(match.time() / match.clip()->Length(), share, 1e-4f);
    StepSeconds(0.2f);
    EXPECT_EQ(Playing(), Names{"match"});
}

TEST_F(MusicTest, ACrowdedFloorAsksForTheFastMusic) {
    LoadMatch();
    StopSpawning();
    StepSeconds(4.5f);
    for (int i = 0; i < 5; ++i) {
        SpawnGuest("Gambler", 2, 4);
    }
    StepSeconds(3.0f);
    // Called directly, so the switch does not depend on when the match would next look at its
    // floors.
    match().ChechMusicSpeedChange();
    StepSeconds(0.2f);
    EXPECT_EQ(Playing(), Names{"fast"});
}

TEST_F(MusicTest, AGameOverDuringFastMusicLeavesOnlyTheMenuMusicOnceTheFadesEnd) {
    LoadMatch();
    StopSpawning();
    StepSeconds(5.0f);
    music().GameplayMusicToFast();
    StepSeconds(1.0f);
    ASSERT_EQ(Playing(), Names{"fast"});
    match().GameOver(nullptr);
    // From here the fades are followed by the clock. After about 1.0 s the fast music is still
    // fading, after 2.1 s it has stopped and the menu music has barely begun, and after 5.2 s the
    // menu music is at full volume.
    Step();
    EXPECT_FLOAT_EQ(music().menuMusicSource->volume(), 0.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(Playing(), Names{"fast"}) << "fading out for 2 s";
    StepSeconds(1.1f);
    EXPECT_EQ(Playing(), Names{"menu"});
    EXPECT_LT(music().menuMusicSource->volume(), 0.1f);
    StepSeconds(3.1f);
    EXPECT_FLOAT_EQ(music().menuMusicSource->volume(), 1.0f);
    // The match sources are left as the next match needs them: normal music at full volume, fast
    // music at none.
    EXPECT_FLOAT_EQ(music().gameplayMusicSource->volume(), 1.0f);
    EXPECT_FLOAT_EQ(music().gameplayMusicFastSource->volume(), 0.0f);
}

TEST_F(MusicTest, TheNextMatchCanSwitchToFastMusicAgain) {
    LoadMatch();
    StopSpawning();
    StepSeconds(5.0f);
    music().GameplayMusicToFast();
    StepSeconds(1.0f);
    match().GameOver(nullptr);
    ASSERT_TRUE(CollectAndLeave());
    GameManager::Instance()->ChangeScene("Gameplay");
    ASSERT_TRUE(StartPlaying());
    StopSpawning();
    // The new match begins with its normal music although the last one ended while the fast music
    // was playing.
    EXPECT_EQ(Playing(), (Names{"menu", "match"}));
    StepSeconds(4.5f);
    music().GameplayMusicToFast();
    StepSeconds(0.2f);
    EXPECT_EQ(Playing(), Names{"fast"});
}

TEST_F(MusicTest, TheMusicSwitchPausesAndResumesTheMenuMusic) {
    StartInMenu();
    StepSeconds(2.0f);
    // Read before switching off. A second passes in silence, so a source that ran on unheard would
    // come back about 1 s ahead and miss the 0.02 s tolerance.
    float position = music().menuMusicSource->time();
    AudioManager::ToggleMusicVolume();
    EXPECT_EQ(Playing(), Names{});
    EXPECT_TRUE(AudioManager::MusicMuted());
    EXPECT_FLOAT_EQ(settings().GetFloat("Music"), AudioManager::mutedValue);
    StepSeconds(1.0f);
    AudioManager::ToggleMusicVolume();
    EXPECT_EQ(Playing(), Names{"menu"});
    EXPECT_NEAR(music().menuMusicSource->time(), position, 0.02f) << "carries on where it was";
    EXPECT_FLOAT_EQ(settings().GetFloat("Music"), AudioManager::musicOnValue);
}

// The pause screen's switch tells the truth: music off in a match is heard no more.
TEST_F(MusicTest, MusicSwitchedOffInAMatchIsSilencedAtOnceAndComesBackWhereItWas) {
    LoadMatch();
    StopSpawning();
    StepSeconds(2.0f);
    ASSERT_EQ(Playing(), Names{"match"});
    ASSERT_FLOAT_EQ(MusicChannelGain(), 1.0f);
    AudioManager::ToggleMusicVolume();
    EXPECT_TRUE(AudioManager::MusicMuted());
    // In a match the switch is checked through the gain of the Music channel. The hotel ambience
    // plays on SndFx and so is not touched by it.
    EXPECT_FLOAT_EQ(MusicChannelGain(), 0.0f);
    StepSeconds(1.0f);
    // Read at the end of the silent second, just before switching on, so the check below rules out
    // a restart or a jump at that moment.
    float position = music().gameplayMusicSource->time();
    AudioManager::ToggleMusicVolume();
    EXPECT_FLOAT_EQ(MusicChannelGain(), 1.0f);
    EXPECT_EQ(Playing(), Names{"match"}) << "the match's music, not the menu's";
    EXPECT_NEAR(music().gameplayMusicSource->time(), position, 0.02f);
    EXPECT_TRUE(InGameAudioManager::Instance()->hotelBgSource->IsPlaying());
}

TEST_F(MusicTest, MusicSwitchedOnInAMatchThatStartedWithoutItStartsTheMatchMusic) {
    // Must be stored before the match loads, so that the match starts with no music source playing
    // at all.
    settings().SetFloat("Music", AudioManager::mutedValue);
    LoadMatch();
    StopSpawning();
    EXPECT_EQ(Playing(), Names{});
    EXPECT_FLOAT_EQ(MusicChannelGain(), 0.0f);
    AudioManager::ToggleMusicVolume();
    EXPECT_EQ(Playing(), Names{"match"});
    EXPECT_FLOAT_EQ(music().gameplayMusicSource->volume(), 1.0f);
    EXPECT_FLOAT_EQ(MusicChannelGain(), 1.0f);
    // It ends as a match's music does.
    match().GameOver(nullptr);
    // Long enough for the match music to fade out and the menu music to take over.
    StepSeconds(6.0f);
    EXPECT_EQ(Playing(), Names{"menu"});
}

TEST_F(MusicTest, SwitchingMusicBackOnDuringAMatchDoesNotStartTheMenuMusicOverIt) {
    LoadMatch();
    StopSpawning();
    // Off and on again with no step in between, so both changes fall into the same frame.
    AudioManager::ToggleMusicVolume();
    AudioManager::ToggleMusicVolume();
    Step();
    EXPECT_EQ(Playing(), Names{"match"});
}

TEST_F(MusicTest, TheGachaSceneHasItsOwnMusicAndTheMenuTakesOverOnTheWayBack) {
    StartInMenu();
    LoadScene("GachaScene");
    // The change is complete after a single step: no menu music is left fading, and the gacha
    // music is at full volume at once.
    EXPECT_EQ(Playing(), Names{"gacha"});
    EXPECT_FLOAT_EQ(music().gachaMusicSource->volume(), 1.0f);
    LoadScene("MainMenu");
    EXPECT_EQ(Playing(), Names{"menu"});
    EXPECT_FLOAT_EQ(music().menuMusicSource->volume(), 1.0f);
}

TEST_F(MusicTest, ALaterMenuLoadKeepsOneMusicControllerPlayingOn) {
    StartInMenu();
    StepSeconds(2.0f);
    // The second load of the menu must leave this same object in charge. The position checked at
    // the end, above 1.9 s after 2 s of play, shows that its music was not started over either.
    GeneralAudioController* first = GeneralAudioController::Instance();
    LoadScene("MainMenu");
    Step();
    EXPECT_EQ(GeneralAudioController::Instance(), first);
    EXPECT_EQ(Playing(), Names{"menu"});
    EXPECT_GT(music().menuMusicSource->time(), 1.9f);
}

}  // namespace
