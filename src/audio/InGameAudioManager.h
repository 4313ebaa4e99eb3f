#pragma once

#include <vector>

#include "audio/BaseAudio.h"
#include "audio/GameSounds.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/core/Random.h"
#include "engine/core/Subscription.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The sound of one match, on the match's object: the elevator's run-up and running hum in
// each direction, its stops and door chimes, the stop ratings, combos, the hotel's ambience,
// the event button, the scientist's flips and the losing sound. It listens to the elevator's
// notifications, the scientist's flips and the game manager's game over from its start
// until it is destroyed. All its sources play on the "SndFx" channel.
//
// The match's other sounds play on their owners' sources, with clips the scene builders
// give them from GameSounds: the thief's, the siren's, the coin burst's and the clean-floor
// sweep's.
//
// Which door chime or stop sound plays is drawn from a generator of its own, so that sound
// never changes the draws of the match.
class InGameAudioManager : public BaseAudio {
public:
    // `sounds` may be null: the match is silent.
    explicit InGameAudioManager(const GameSounds* sounds);

    // The live match's sound manager, or null outside a match.
    static InGameAudioManager* Instance();

    const engine::AudioClip* elevatorUpStart = nullptr;
    const engine::AudioClip* elevatorUpLoop = nullptr;
    const engine::AudioClip* elevatorDownStart = nullptr;
    const engine::AudioClip* elevatorDownLoop = nullptr;
    std::vector<const engine::AudioClip*> elevatorStop;
    std::vector<const engine::AudioClip*> doorOpen;
    const engine::AudioClip* comboClip = nullptr;
    const engine::AudioClip* hotelbackgroundClip = nullptr;
    const engine::AudioClip* buttonFlip1 = nullptr;
    const engine::AudioClip* buttonFlip2 = nullptr;
    const engine::AudioClip* loseFxClip = nullptr;

    // Created when the manager wakes.
    engine::AudioSource* audioSource = nullptr;
    engine::AudioSource* audioSourceLoop = nullptr;
    engine::AudioSource* comboSource = nullptr;
    engine::AudioSource* hotelBgSource = nullptr;
    engine::AudioSource* buttonFlip = nullptr;
    engine::AudioSource* loseFxSource = nullptr;
    // Without a clip until the thief event gives it one: hits on the event button are
    // silent until then.
    engine::AudioSource* hotelEvenButton = nullptr;

    // The looping hotel ambience; the match's start calls it.
    void PlayHotelBgAudio();
    void HotelEventButton();
    // The scientist's two flips.
    void FlipButton1();
    void FlipButton2();
    // Any effect of the game, once, over whatever else plays.
    void PlayEffect(GameSounds::Effect effect);

    // The elevator's, the scientist's and the game manager's notifications.
    void DoorOpen();
    void DirectionChange();
    void ElevatorStop();
    void ComboDone();
    // The stop rating's sound: perfect, good or meh; a new rating cuts the last one short.
    void StopRated(Elevator_Ctl::StopRating rating);
    // An odd number of scientists aboard flips the controls (the first flip sound); an even
    // number turns them back (the second).
    void ControlsFlipped(bool flipped);
    void OnGameOver();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The ambience fades out over this long at game over.
    static constexpr float ambienceFadeOut = 1.5f;

private:
    void ElevatorUp();
    void ElevatorDown();
    void StartRunning(const engine::AudioClip* start, const engine::AudioClip* loop);
    void PlayOneOf(const std::vector<const engine::AudioClip*>& clips);

    const GameSounds* sounds_;
    Elevator_Ctl* elevator_ = nullptr;
    engine::AudioSource* effectSource_ = nullptr;
    engine::AudioSource* ratingSource_ = nullptr;
    engine::Random draws_;
    engine::Subscription doorOpen_;
    engine::Subscription directionChange_;
    engine::Subscription elevatorStop_;
    engine::Subscription comboDone_;
    engine::Subscription stopRated_;
    engine::Subscription controlsFlipped_;
    engine::Subscription gameOver_;
    bool duplicate_ = false;
};
