/*
 * Turns the events of a match into sounds on a set of sources made in Awake. The constructor looks
 * up the clips, Start subscribes to the notifications, and the handlers choose a clip and play it.
 * The run-up, stop and door sounds share `audioSource`, and the hum on `audioSourceLoop` is
 * stopped along with it, so each elevator sound cuts off the one before. Combos, flips, ratings,
 * the ambience and the losing sound have sources of their own and can be heard over the elevator.
 */
#include "audio/InGameAudioManager.h"

#include "common/Match.h"
#include "common/SceneInstance.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tweens/TweenTargets.h"
#include "guests/special/ScientistGeneralAnimation.h"
#include "run/GameManager.h"

namespace {

// The sound's own draws start the same in every match.
constexpr uint32_t drawSeed = 0x5eed;

}  // namespace

InGameAudioManager::InGameAudioManager(const GameSounds* sounds)
    : sounds_(sounds), draws_(drawSeed) {
    // Without sounds the clip pointers stay null and both lists stay empty, which PlayOneOf
    // checks.
    if (sounds == nullptr) {
        return;
    }
    using Effect = GameSounds::Effect;
    elevatorUpStart = sounds->Get(Effect::ElevatorUpStart);
    elevatorUpLoop = sounds->Get(Effect::ElevatorUpLoop);
    elevatorDownStart = sounds->Get(Effect::ElevatorDownStart);
    elevatorDownLoop = sounds->Get(Effect::ElevatorDownLoop);
    // A clip that could not be read keeps its place as null, so the number of choices stays two
    // here and three for the doors.
    elevatorStop = {sounds->Get(Effect::ElevatorStop1), sounds->Get(Effect::ElevatorStop2)};
    doorOpen = {sounds->Get(Effect::DoorOpen1), sounds->Get(Effect::DoorOpen2),
                sounds->Get(Effect::DoorOpen3)};
    comboClip = sounds->Get(Effect::Combo);
    hotelbackgroundClip = sounds->Get(Effect::HotelAmbience);
    buttonFlip1 = sounds->Get(Effect::Flip1);
    buttonFlip2 = sounds->Get(Effect::Flip2);
    loseFxClip = sounds->Get(Effect::GameOver);
}

InGameAudioManager* InGameAudioManager::Instance() {
    return SceneInstance<InGameAudioManager>::Get();
}

void InGameAudioManager::Awake() {
    if (!SceneInstance<InGameAudioManager>::Claim(*this)) {
        // A duplicate gets no sources. Start must therefore skip it too, or its handlers would run
        // on null pointers.
        duplicate_ = true;
        return;
    }
    // Sources made with a null clip are given one later; those for combos, ambience and losing
    // keep theirs. The last argument makes a source loop, as the hum and the ambience need.
    audioSource = &CreateAudioSource(nullptr, AudioChannel::SndFx, false, false);
    audioSourceLoop = &CreateAudioSource(nullptr, AudioChannel::SndFx, false, true);
    comboSource = &CreateAudioSource(comboClip, AudioChannel::SndFx, false, false);
    hotelBgSource = &CreateAudioSource(hotelbackgroundClip, AudioChannel::SndFx, false, true);
    buttonFlip = &CreateAudioSource(nullptr, AudioChannel::SndFx, false, false);
    loseFxSource = &CreateAudioSource(loseFxClip, AudioChannel::SndFx, false, false);
    hotelEvenButton = &CreateAudioSource(nullptr, AudioChannel::SndFx, false, false);
    effectSource_ = &CreateAudioSource(nullptr, AudioChannel::SndFx, false, false);
    ratingSource_ = &CreateAudioSource(nullptr, AudioChannel::SndFx, false, false);
}

void InGameAudioManager::Start() {
    if (duplicate_) {
        return;
    }
    Match* match = Match::Instance();
    // Without a match or an elevator the elevator's events are not subscribed to, but the flips
    // and the game over still are.
    elevator_ = match != nullptr ? match->Elevator() : nullptr;
    if (elevator_ != nullptr) {
        // The handlers capture `this`, so the subscriptions are held as members and end with the
        // object.
        doorOpen_ = elevator_->OnDoorOpen().Subscribe([this] { DoorOpen(); });
        directionChange_ = elevator_->OnDirectionChange().Subscribe([this] { DirectionChange(); });
        elevatorStop_ = elevator_->OnElevatorStop().Subscribe([this] { ElevatorStop(); });
        comboDone_ = elevator_->OnComboDone().Subscribe([this] { ComboDone(); });
        stopRated_ = elevator_->OnStopRated().Subscribe(
            [this](Elevator_Ctl::StopRating rating) { StopRated(rating); });
    }
    controlsFlipped_ = ScientistGeneralAnimation::OnControlsFlipped().Subscribe(
        [this](bool flipped) { ControlsFlipped(flipped); });
    if (GameManager* gameManager = GameManager::Instance()) {
        gameOver_ = gameManager->OnGameOver().Subscribe([this] { OnGameOver(); });
    }
}

void InGameAudioManager::OnDestroy() {
    if (!duplicate_) {
        SceneInstance<InGameAudioManager>::Release(*this);
    }
}

void InGameAudioManager::PlayHotelBgAudio() {
    // OnGameOver fades this source to 0, so the volume is raised again before playing.
    hotelBgSource->SetVolume(1.0f);
    hotelBgSource->Play();
}

void InGameAudioManager::HotelEventButton() {
    hotelEvenButton->Play();
}

void InGameAudioManager::FlipButton1() {
    // Both flips use one source, so a quick flip back replaces the first sound.
    buttonFlip->SetClip(buttonFlip1);
    buttonFlip->Play();
}

void InGameAudioManager::FlipButton2() {
    buttonFlip->SetClip(buttonFlip2);
    buttonFlip->Play();
}

void InGameAudioManager::PlayEffect(GameSounds::Effect effect) {
    // Guards the lookup, since `sounds_` is null in a silent match.
    if (sounds_ != nullptr) {
        effectSource_->PlayOneShot(sounds_->Get(effect));
    }
}

void InGameAudioManager::DoorOpen() {
    audioSource->Stop();
    // The hum loops without an end of its own, so it has to be stopped here and in ElevatorStop.
    // The chime and the stop sound share a source: when both events come close together, the later
    // one is heard.
    audioSourceLoop->Stop();
    PlayOneOf(doorOpen);
}

void InGameAudioManager::ElevatorStop() {
    audioSource->Stop();
    audioSourceLoop->Stop();
    PlayOneOf(elevatorStop);
}

void InGameAudioManager::DirectionChange() {
    if (elevator_ == nullptr) {
        return;
    }
    // The direction is read from the elevator when the notification arrives. NoDirection leaves
    // the current sound alone; silencing it is up to ElevatorStop and DoorOpen.
    switch (elevator_->currentDirection) {
        case Direction::Up:
            ElevatorUp();
            break;
        case Direction::Down:
            ElevatorDown();
            break;
        case Direction::NoDirection:
            break;
    }
}

void InGameAudioManager::ElevatorUp() {
    StartRunning(elevatorUpStart, elevatorUpLoop);
}

void InGameAudioManager::ElevatorDown() {
    StartRunning(elevatorDownStart, elevatorDownLoop);
}

// Both sources are stopped before they get new clips, so a reversal drops the old direction's
// run-up and hum together.
void InGameAudioManager::StartRunning(const engine::AudioClip* start,
                                      const engine::AudioClip* loop) {
    audioSource->Stop();
    audioSourceLoop->Stop();
    audioSource->SetClip(start);
    audioSourceLoop->SetClip(loop);
    audioSource->Play();
    // The hum is timed to follow the run-up: after a run-up of 0.8 s it starts at 0.8 s. Without a
    // run-up clip the delay is 0 and the hum starts at once.
    audioSourceLoop->PlayDelayed(start != nullptr ? start->Length() : 0.0f);
}

void InGameAudioManager::ComboDone() {
    // A combo that arrives while the sound is still playing is ignored, so quick combos do not
    // restart it.
    if (!comboSource->IsPlaying()) {
        comboSource->Play();
    }
}

void InGameAudioManager::StopRated(Elevator_Ctl::StopRating rating) {
    if (sounds_ == nullptr) {
        return;
    }
    // Meh is the starting value, so its case below has nothing to set.
    GameSounds::Effect effect = GameSounds::Effect::Meh;
    switch (rating) {
        case Elevator_Ctl::StopRating::Perfect:
            effect = GameSounds::Effect::Perfect;
            break;
        case Elevator_Ctl::StopRating::Good:
            effect = GameSounds::Effect::Good;
            break;
        case Elevator_Ctl::StopRating::Meh:
            break;
    }
    // The rating has its own source, so it does not cut off the stop sound on `audioSource`.
    ratingSource_->SetClip(sounds_->Get(effect));
    ratingSource_->Play();
}

void InGameAudioManager::ControlsFlipped(bool flipped) {
    if (flipped) {
        FlipButton1();
    } else {
        FlipButton2();
    }
}

void InGameAudioManager::OnGameOver() {
    loseFxSource->Play();
    // An ambience that is not playing needs no fade. The fade only lowers the volume; the source
    // is not stopped here.
    if (hotelBgSource->IsPlaying()) {
        engine::VolumeTo(*hotelBgSource, 0.0f, ambienceFadeOut);
    }
}

// An empty list returns before the draw, so it does not advance the generator.
void InGameAudioManager::PlayOneOf(const std::vector<const engine::AudioClip*>& clips) {
    if (clips.empty()) {
        return;
    }
    audioSource->SetClip(
        clips[static_cast<size_t>(draws_.Range(0, static_cast<int>(clips.size())))]);
    audioSource->Play();
}
