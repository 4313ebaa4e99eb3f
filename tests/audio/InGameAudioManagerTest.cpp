/*
 * Checks what the match's sound manager does with its audio sources when the elevator raises
 * events, when its own methods are called and when the match ends. The fixture loads a real match,
 * and the tests mostly raise the elevator's events by hand instead of driving the car. They then
 * read each source's clip, playing state, position or volume, moving time on with StepSeconds
 * where a sound has to run out or fade.
 */
#include "audio/InGameAudioManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/GameSounds.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "match/Gameplay_Ctl.h"
#include "match/MatchFixture.h"

namespace {

using Effect = GameSounds::Effect;

// The match's sound, headless, in a real match with the game's sounds.
class InGameAudioManagerTest : public MatchFixture {
protected:
    // The sounds are loaded before the match that uses them. A fatal failure inside LoadMatch
    // returns only from LoadMatch, so the wrapper is needed to stop here as well, before the
    // manager is fetched.
    void SetUp() override {
        LoadSounds();
        ASSERT_NO_FATAL_FAILURE(LoadMatch());
        StopSpawning();
        manager = InGameAudioManager::Instance();
        ASSERT_NE(manager, nullptr);
    }

    bool IsOneOf(const engine::AudioClip* clip, std::initializer_list<Effect> effects) const {
        return std::any_of(effects.begin(), effects.end(),
                           [&](Effect effect) { return sounds()->Get(effect) == clip; });
    }

    InGameAudioManager* manager = nullptr;
};

TEST_F(InGameAudioManagerTest, EverySourcePlaysOnTheEffectsChannel) {
    for (engine::AudioSource* source :
         {manager->audioSource, manager->audioSourceLoop, manager->comboSource,
          manager->hotelBgSource, manager->buttonFlip, manager->loseFxSource,
          manager->hotelEvenButton}) {
        ASSERT_NE(source->outputAudioMixerGroup(), nullptr);
        EXPECT_EQ(source->outputAudioMixerGroup()->name(), "SndFx");
    }
    EXPECT_TRUE(manager->hotelBgSource->loop());
    EXPECT_TRUE(manager->audioSourceLoop->loop());
}

TEST_F(InGameAudioManagerTest, DrivingUpPlaysTheRunUpThenTheLoopingHum) {
    // Raise carries no argument, so the direction must be in place before the event goes out.
    elevator().currentDirection = Direction::Up;
    elevator().OnDirectionChange().Raise();
    EXPECT_EQ(manager->audioSource->clip(), sounds()->Get(Effect::ElevatorUpStart));
    EXPECT_TRUE(manager->audioSource->IsPlaying());
    EXPECT_EQ(manager->audioSourceLoop->clip(), sounds()->Get(Effect::ElevatorUpLoop));
    float runUp = sounds()->Get(Effect::ElevatorUpStart)->Length();
    // Steps just past the end of the run-up, whatever its length, to the moment when the loop must
    // have taken over.
    StepSeconds(runUp + 0.05f);
    EXPECT_TRUE(manager->audioSourceLoop->IsPlaying());
    EXPECT_FALSE(manager->audioSource->IsPlaying());
    StepSeconds(3.0f);
    EXPECT_TRUE(manager->audioSourceLoop->IsPlaying()) << "the hum loops while the car runs";
}

TEST_F(InGameAudioManagerTest, DrivingDownUsesTheDownSoundsAndLettingGoIsSilent) {
    elevator().currentDirection = Direction::Down;
    elevator().OnDirectionChange().Raise();
    EXPECT_EQ(manager->audioSource->clip(), sounds()->Get(Effect::ElevatorDownStart));
    EXPECT_EQ(manager->audioSourceLoop->clip(), sounds()->Get(Effect::ElevatorDownLoop));
    // With the source stopped by hand, a playing source at the end could only mean that the
    // NoDirection event started a sound.
    manager->audioSource->Stop();
    elevator().currentDirection = Direction::NoDirection;
    elevator().OnDirectionChange().Raise();
    EXPECT_FALSE(manager->audioSource->IsPlaying());
}

TEST_F(InGameAudioManagerTest, AStopAndADoorOpeningCutTheHumAndPlayOneOfTheirSounds) {
    elevator().currentDirection = Direction::Up;
    elevator().OnDirectionChange().Raise();
    StepSeconds(1.0f);
    ASSERT_TRUE(manager->audioSourceLoop->IsPlaying());
    elevator().OnElevatorStop().Raise();
    EXPECT_FALSE(manager->audioSourceLoop->IsPlaying());
    EXPECT_TRUE(
        IsOneOf(manager->audioSource->clip(), {Effect::ElevatorStop1, Effect::ElevatorStop2}));
    EXPECT_TRUE(manager->audioSource->IsPlaying());
    // The clip is one of three and may differ from one opening to the next, so a single opening
    // could miss a wrong pick; twelve make that unlikely.
    for (int i = 0; i < 12; ++i) {
        elevator().OnDoorOpen().Raise();
        EXPECT_TRUE(IsOneOf(manager->audioSource->clip(),
                            {Effect::DoorOpen1, Effect::DoorOpen2, Effect::DoorOpen3}));
    }
}

TEST_F(InGameAudioManagerTest, TheSoundsOwnDrawsLeaveTheMatchsDrawsAlone) {
    // A copy of the generator, not a reference. Had any of the ten events below drawn from the
    // engine's generator, it would have moved ahead of the copy and the two final draws would
    // almost surely differ.
    engine::Random before = engine.random();
    for (int i = 0; i < 5; ++i) {
        elevator().OnDoorOpen().Raise();
        elevator().OnElevatorStop().Raise();
    }
    EXPECT_EQ(engine.random().Range(0, 1000000), before.Range(0, 1000000));
}

TEST_F(InGameAudioManagerTest, AComboSoundIsNotCutShortByTheNextCombo) {
    elevator().OnComboDone().Raise();
    StepSeconds(0.2f);
    // No time passes between this reading and the last check, so the position must be exactly
    // equal; a restart would have put it back to the beginning.
    float position = manager->comboSource->time();
    ASSERT_GT(position, 0.1f);
    elevator().OnComboDone().Raise();
    EXPECT_FLOAT_EQ(manager->comboSource->time(), position);
}

TEST_F(InGameAudioManagerTest, TheEventButtonIsSilentUntilTheThiefGivesItItsClip) {
    manager->HotelEventButton();
    EXPECT_FALSE(manager->hotelEvenButton->IsPlaying());
    // Does by hand what the thief does in a match. The same call that was silent above must now
    // sound.
    manager->hotelEvenButton->SetClip(sounds()->Get(Effect::EventButton));
    manager->HotelEventButton();
    EXPECT_TRUE(manager->hotelEvenButton->IsPlaying());
}

TEST_F(InGameAudioManagerTest, TheScientistsFlipsPlayTheirOwnSounds) {
    manager->FlipButton1();
    EXPECT_EQ(manager->buttonFlip->clip(), sounds()->Get(Effect::Flip1));
    EXPECT_TRUE(manager->buttonFlip->IsPlaying());
    manager->FlipButton2();
    EXPECT_EQ(manager->buttonFlip->clip(), sounds()->Get(Effect::Flip2));
}

TEST_F(InGameAudioManagerTest, AtGameOverTheLosingSoundPlaysAndTheAmbienceFadesOut) {
    ASSERT_TRUE(manager->hotelBgSource->IsPlaying());
    match().GameOver(nullptr);
    EXPECT_TRUE(manager->loseFxSource->IsPlaying());
    // Samples the fade twice: at 0.75 s the volume must lie between 0 and 1, and at 0.75 + 0.8 =
    // 1.55 s it must have reached 0.
    StepSeconds(0.75f);
    EXPECT_GT(manager->hotelBgSource->volume(), 0.0f);
    EXPECT_LT(manager->hotelBgSource->volume(), 1.0f);
    StepSeconds(0.8f);
    EXPECT_FLOAT_EQ(manager->hotelBgSource->volume(), 0.0f);
}

TEST_F(InGameAudioManagerTest, NamedEffectsPlayOverEachOther) {
    manager->PlayEffect(Effect::Coins);
    manager->PlayEffect(Effect::Perfect);
    StepSeconds(0.3f);
    engine::AudioSource* effects = nullptr;
    std::vector<engine::AudioSource*> sources;
    // The source behind PlayEffect is found by its state: it is playing although it has no clip of
    // its own, which is how a source that only plays one-shots looks.
    match().gameObject().GetComponentsInChildren(sources);
    for (engine::AudioSource* source : sources) {
        if (source->IsPlaying() && source->clip() == nullptr) {
            effects = source;
        }
    }
    ASSERT_NE(effects, nullptr) << "a one-shot source is sounding";
    // By now 1.3 s have passed since both effects began, and the source must have fallen silent by
    // itself.
    StepSeconds(1.0f);
    EXPECT_FALSE(effects->IsPlaying());
}

}  // namespace
