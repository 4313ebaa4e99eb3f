/*
 * Moves the run's music between four looping sources in answer to scene loads, match calls and the
 * rewarded video's signal. The constructor takes the clips, Awake claims the single instance and
 * may bind AudioManager, and Start creates the sources, so the methods that start a piece need
 * Start to have run. `music` gates the switches, and `inMatch_` decides which piece comes back
 * when music is switched on. Timed volume changes go through Fade, which keeps one tween handle
 * for each source.
 */
#include "audio/GeneralAudioController.h"

#include <string>

#include "audio/AudioManager.h"
#include "audio/GameSounds.h"
#include "audio/InGameAudioManager.h"
#include "common/SceneInstance.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/LifeToken.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tweens/TweenTargets.h"
#include "progress/VideoAdsManager.h"
#include "run/GameManager.h"

GeneralAudioController::GeneralAudioController(const GameServices& services) : services_(services) {
    if (services.sounds != nullptr) {
        gameplayMusic = services.sounds->Get(GameSounds::Music::Gameplay);
        gameplayMusicFast = services.sounds->Get(GameSounds::Music::GameplayFast);
        gachaMusic = services.sounds->Get(GameSounds::Music::Gacha);
        menuMusic = services.sounds->Get(GameSounds::Music::Menu);
    }
}

GeneralAudioController* GeneralAudioController::Instance() {
    return SceneInstance<GeneralAudioController>::Get();
}

void GeneralAudioController::Awake() {
    if (!SceneInstance<GeneralAudioController>::Claim(*this)) {
        // The flag makes Start and OnDestroy return early, so a duplicate neither subscribes nor
        // releases the first controller's claim.
        duplicate_ = true;
        return;
    }
    engine().DontDestroyOnLoad(gameObject());
    if (!AudioManager::IsBound()) {
        AudioManager::Bind(services_.sounds != nullptr ? services_.sounds->mixer() : nullptr,
                           services_.settings, engine().log());
        // Remembered so that OnDestroy unbinds only a binding made here.
        bindsAudioManager_ = true;
    }
}

void GeneralAudioController::Start() {
    if (duplicate_) {
        return;
    }
    sceneLoaded_ = engine().scenes().OnSceneLoaded().Subscribe(
        [this](const std::string&) { CheckNewScene(engine().scenes().activeSceneBuildIndex()); });
    // A rewarded video pauses the menu music; its end brings the music back only when it was
    // on, so a video never switches on music the player switched off.
    rewardVideo_ = VideoAdsManager::OnRewardVideoPlaying().Subscribe([this](bool playing) {
        if (playing) {
            // Saved before PauseMenuMusic, which clears `music`; the other order would store false
            // and the music would stay off after the video.
            musicBeforeVideo_ = music;
            PauseMenuMusic();
        } else if (musicBeforeVideo_) {
            ResumeMenuMusic();
        }
    });
    gameplayMusicSource = &MusicSource(gameplayMusic);
    gameplayMusicFastSource = &MusicSource(gameplayMusicFast);
    menuMusicSource = &MusicSource(menuMusic);
    gachaMusicSource = &MusicSource(gachaMusic);
    // A source's index here is also the index of its tween in `fades_`.
    sources_ = {gameplayMusicSource, gameplayMusicFastSource, menuMusicSource, gachaMusicSource};
    // The setting first, so that a player who switched music off hears none from the start.
    checkMusic();
    // The subscription reports later loads, so the scene that is already active needs this call.
    // It comes after the sources exist because CheckNewScene uses them unchecked.
    CheckNewScene(engine().scenes().activeSceneBuildIndex());
}

void GeneralAudioController::OnDestroy() {
    if (duplicate_) {
        return;
    }
    SceneInstance<GeneralAudioController>::Release(*this);
    if (bindsAudioManager_) {
        AudioManager::Unbind();
    }
}

engine::AudioSource& GeneralAudioController::MusicSource(const engine::AudioClip* clip) {
    return CreateAudioSource(clip, AudioChannel::Music, false, true);
}

void GeneralAudioController::CheckNewScene(int buildIndex) {
    if (buildIndex == gachaSceneIndex) {
        FadeOutMenuToGacha();
    } else if (buildIndex == menuSceneIndex) {
        // Also covers a match left without a game over: with the flag cleared, ResumeMenuMusic
        // brings back the menu piece.
        inMatch_ = false;
        if (gameplayMusicSource->IsPlaying()) {
            gameplayMusicSource->Stop();
        }
        if (music && !menuMusicSource->IsPlaying()) {
            menuMusicSource->Play();
        }
        if (gachaMusicSource->IsPlaying()) {
            FadeOutGachaToMenu();
        }
    } else if (GameManager* gameManager = GameManager::Instance()) {
        // The member holds one subscription, so each match scene replaces the one kept from the
        // match before. A scene without a game manager leaves the music as it is.
        gameOver_ = gameManager->OnGameOver().Subscribe([this] { FadeOutGameplayToMenu(); });
    }
}

// Only a stored value exactly equal to `mutedValue` means off. Turning the flag on starts no
// source; that is left to CheckNewScene or ResumeMenuMusic.
void GeneralAudioController::checkMusic() {
    if (!services_.settings.HasKey(AudioManager::musicParameter)) {
        music = true;
        return;
    }
    if (services_.settings.GetFloat(AudioManager::musicParameter) != AudioManager::mutedValue) {
        music = true;
    } else {
        PauseMenuMusic();
    }
}

// Pauses the menu piece alone. A match piece keeps running unheard, which is why ResumeMenuMusic
// looks at what is still playing.
void GeneralAudioController::PauseMenuMusic() {
    if (menuMusicSource != nullptr) {
        menuMusicSource->Pause();
    }
    music = false;
}

void GeneralAudioController::ResumeMenuMusic() {
    engine().log().Info("ResumeMenuMusic");
    music = true;
    if (inMatch_) {
        // Music switched on in a match: the match's music, never the menu's over it.
        if (gameplayMusicSource != nullptr && !gameplayMusicSource->IsPlaying() &&
            !gameplayMusicFastSource->IsPlaying()) {
            StartMatchMusic();
        }
    } else if (menuMusicSource != nullptr) {
        menuMusicSource->Play();
    }
}

void GeneralAudioController::StartMatchMusic() {
    gameplayMusicSource->Stop();
    // SwitchSpeed refuses a target whose volume is 1 or more, so the fast piece has to wait at 0.
    gameplayMusicFastSource->SetVolume(0.0f);
    gameplayMusicSource->SetVolume(1.0f);
    gameplayMusicSource->Play();
}

void GeneralAudioController::FadeOutMenuToGameplayFullVolumeStart() {
    if (InGameAudioManager* matchSound = InGameAudioManager::Instance()) {
        matchSound->PlayHotelBgAudio();
    }
    // Set before the music check, so that music switched on later in the match picks the match
    // piece.
    inMatch_ = true;
    if (!music) {
        return;
    }
    StartMatchMusic();
    engine::AudioSource* menu = menuMusicSource;
    // With the default durations the menu fades for 2.0 * 0.5 = 1 second. Its volume goes back to
    // 1 after the stop, so that a later plain Play is heard.
    Fade(*menu, 0.0f, fadeOutDuration * matchStartFadeShare, [menu] {
        menu->Stop();
        menu->SetVolume(1.0f);
    });
}

void GeneralAudioController::FadeOutGameplayToMenu() {
    inMatch_ = false;
    if (!music) {
        return;
    }
    menuMusicSource->SetVolume(0.0f);
    engine::AudioSource* match = gameplayMusicSource;
    engine::AudioSource* fast = gameplayMusicFastSource;
    engine::AudioSource* menu = menuMusicSource;
    // The menu's start hangs on this fade even when the fast piece is the one being heard. With
    // the defaults the menu starts after 2 seconds and is at full volume after 5. The inner Fade
    // uses the menu's own slot, so it leaves the tween that is just completing alone.
    Fade(*match, 0.0f, fadeOutDuration, [this, match, menu] {
        match->Stop();
        match->SetVolume(1.0f);
        menu->Play();
        Fade(*menu, 1.0f, fadeInDuration);
    });
    Fade(*fast, 0.0f, fadeOutDuration, [fast] { fast->Stop(); });
}

void GeneralAudioController::GameplayMusicToFast() {
    if (music) {
        SwitchSpeed(*gameplayMusicSource, *gameplayMusicFastSource);
    }
}

void GeneralAudioController::GameplayMusicToSlow() {
    if (music) {
        SwitchSpeed(*gameplayMusicFastSource, *gameplayMusicSource);
    }
}

// Does nothing within the waiting time, when the target is already playing or at full volume, or
// when a clip is missing; the length check also prevents a division by zero. With a last change at
// 10 s, a call at 14 s is still refused and one just after it passes.
void GeneralAudioController::SwitchSpeed(engine::AudioSource& from, engine::AudioSource& to) {
    float now = engine().time().time();
    if (now <= lastSpeedChangeTime + numberOfSecsPreventSpeedChange || to.volume() >= 1.0f ||
        to.IsPlaying() || from.clip() == nullptr || to.clip() == nullptr ||
        from.clip()->Length() <= 0.0f) {
        return;
    }
    // At 30 s of a 120 s clip, a 96 s target starts at 30 / 120 * 96 = 24 s.
    to.SetTime(from.time() / from.clip()->Length() * to.clip()->Length());
    to.Play();
    Fade(to, 1.0f, speedChangeFade);
    engine::AudioSource* old = &from;
    // The old piece ends stopped and at volume 0, which is what the volume and playing checks
    // above need for the switch back.
    Fade(from, 0.0f, speedChangeFade, [old] { old->Stop(); });
    lastSpeedChangeTime = now;
}

// Cuts over at once, with no tween, as does the way back in FadeOutGachaToMenu.
void GeneralAudioController::FadeOutMenuToGacha() {
    if (!music) {
        return;
    }
    gachaMusicSource->SetVolume(1.0f);
    gachaMusicSource->Play();
    menuMusicSource->Stop();
}

void GeneralAudioController::FadeOutGachaToMenu() {
    if (!music) {
        return;
    }
    menuMusicSource->SetVolume(1.0f);
    menuMusicSource->Play();
    gachaMusicSource->Stop();
}

// Only a source listed in `sources_` can be faded; for another one no tween starts and `done` is
// dropped.
void GeneralAudioController::Fade(engine::AudioSource& source, float volume, float duration,
                                  std::function<void()> done) {
    for (size_t i = 0; i < sources_.size(); ++i) {
        if (sources_[i] != &source) {
            continue;
        }
        // The old tween goes first, so that two never write the same volume.
        fades_[i].Kill();
        fades_[i] = engine::VolumeTo(source, volume, duration);
        if (done) {
            fades_[i].OnComplete(std::move(done));
        }
    }
}
