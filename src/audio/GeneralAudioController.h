#pragma once

#include <array>
#include <functional>

#include "audio/BaseAudio.h"
#include "common/GameServices.h"
#include "engine/core/Subscription.h"
#include "engine/tweens/TweenHandle.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The music of the whole run. It lives from the first scene on, owns the four pieces of
// music (menu, gacha, match, fast match), each on its own looping source on the "Music"
// channel, and switches between them as scenes change and matches start and end:
//
//   menu --match starts--> match <--> fast match (at most once per 4 s of game time)
//   match --game over--> menu (the match fades out over 2 s, then the menu fades in over 3 s)
//   menu <--> gacha (on the gacha scene's load and on the way back)
//
// The fast piece is the match's tune played faster, and each switch starts the other piece
// at the same share of its clip, so the tune carries on. While music is off (`music`
// false) every switch is skipped, the menu music is paused and the "Music" channel is silent
// (AudioManager), so a match's music switched off on the pause screen is heard no more.
// Switched on again in a match, the match's music carries on, or starts if it had not.
//
// The first one becomes Instance and keeps its object across scene changes; a later one
// removes its own object. While it lives it binds AudioManager to the run's mixer and
// settings, unless something else has.
class GeneralAudioController : public BaseAudio {
public:
    explicit GeneralAudioController(const GameServices& services);

    // The run's music controller, or null while there is none.
    static GeneralAudioController* Instance();

    const engine::AudioClip* gameplayMusic = nullptr;
    // Music is on. With no "Music" setting stored yet (a first start) it is on, as the
    // music switch shows.
    bool music = false;
    const engine::AudioClip* gameplayMusicFast = nullptr;
    const engine::AudioClip* gachaMusic = nullptr;
    const engine::AudioClip* menuMusic = nullptr;
    float fadeOutDuration = 2.0f;
    float fadeInDuration = 3.0f;
    engine::AudioSource* gameplayMusicSource = nullptr;
    engine::AudioSource* gameplayMusicFastSource = nullptr;
    engine::AudioSource* menuMusicSource = nullptr;
    engine::AudioSource* gachaMusicSource = nullptr;
    // Game time of the last speed change of the match music.
    float lastSpeedChangeTime = 0.0f;
    float numberOfSecsPreventSpeedChange = 4.0f;

    // Run for the active scene at start and on every scene load, with its build index.
    void CheckNewScene(int buildIndex);
    // Reads the music setting again.
    void checkMusic();
    void PauseMenuMusic();
    // Music is on again: the menu music carries on where it was paused; in a match, the
    // match's music plays instead.
    void ResumeMenuMusic();
    // A match starts: the hotel ambience starts, and the match music takes over at full
    // volume while the menu music fades out.
    void FadeOutMenuToGameplayFullVolumeStart();
    // The match ended: the match music fades out, then the menu music fades in.
    void FadeOutGameplayToMenu();
    void GameplayMusicToFast();
    void GameplayMusicToSlow();
    void FadeOutMenuToGacha();
    void FadeOutGachaToMenu();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static constexpr int menuSceneIndex = 0;
    static constexpr int gachaSceneIndex = 3;
    // The speed switch's crossfade, and the menu's fade-out as a match starts as a share of
    // `fadeOutDuration`.
    static constexpr float speedChangeFade = 0.1f;
    static constexpr float matchStartFadeShare = 0.5f;

private:
    // Fades a source's volume, replacing any fade it still had running.
    void Fade(engine::AudioSource& source, float volume, float duration,
              std::function<void()> done = {});
    // From one match piece to the other at the same share of the clip.
    void SwitchSpeed(engine::AudioSource& from, engine::AudioSource& to);
    // The match's piece from its start at full volume, the fast one ready at volume 0.
    void StartMatchMusic();
    engine::AudioSource& MusicSource(const engine::AudioClip* clip);

    GameServices services_;
    std::array<engine::AudioSource*, 4> sources_{};
    std::array<engine::TweenHandle, 4> fades_{};
    engine::Subscription sceneLoaded_;
    engine::Subscription gameOver_;
    engine::Subscription rewardVideo_;
    // Whether music was on when the rewarded video playing now started.
    bool musicBeforeVideo_ = false;
    // Between a match's start and its end: the menu music stays off even if music is
    // switched on meanwhile (the pause screen).
    bool inMatch_ = false;
    bool duplicate_ = false;
    bool bindsAudioManager_ = false;
};
