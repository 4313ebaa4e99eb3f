#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/tweens/TweenHandle.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class GameObject;
class Image;
class Sprite;
class SpriteRenderer;
class Text;
class TextMesh;
class Transform;
}  // namespace engine

struct FloorSO;

// The gacha scene ("GachaScene"): a prize machine that sells a room the player does not own
// yet. A pull costs the gacha price in coins; the first pull after the player's first real
// match is free. The pull is paid and its room unlocked the moment the pull button is
// pressed, in one save (PlayerDataManager::BuyRandomFloor), before any animation; leaving
// or closing the game during the animations keeps the room.
//
// The screen moves through: the machine idle (the pull button, or a line saying why there is
// none, and the back button to the menu) -> pulling (buttons hidden, the machine's animation,
// which one tap skips to its middle) -> the padlock (a tap area over it; the first tap starts
// its opening, every tap knocks) -> the reveal (the room's picture, name, description and
// three guests, and the back button popping in, now leading back to the machine) -> the
// machine idle again. Every change between them goes through the black cover.
//
// Secret rooms are never drawn: once every other room is owned the machine offers no pull
// (it says every room is won) instead of taking coins for nothing.
//
// The scene builder fills the scene-assigned fields; the animation events reach the
// controller through GachaAnimation.
class Gacha_Ctl : public engine::Component {
public:
    // The scene's controller, or null outside the gacha scene.
    static Gacha_Ctl* Instance();

    // The machine, shown before and during a pull, and the padlock with the prize capsule,
    // shown after the machine's animation.
    engine::GameObject* gachaGO = nullptr;
    engine::GameObject* lockGO = nullptr;
    // The black cover of every change.
    engine::Image* fadeImage = nullptr;
    // The machine's animation ("Clicked" starts a pull, whose state is pullState) and the
    // padlock's ("Start" opens it).
    engine::Animator* gacha_AC = nullptr;
    engine::Animator* lock_AC = nullptr;
    engine::Button* gachaButton = nullptr;
    // Shown instead of the pull button: too few coins, or every room that can be won owned.
    engine::GameObject* noMoneyText = nullptr;
    engine::GameObject* allRoomsWonText = nullptr;
    // The pull price, or "FREE", on its tag (hidden with nothing left to win); the coin
    // balance.
    engine::TextMesh* priceText = nullptr;
    engine::GameObject* priceTag = nullptr;
    engine::Text* coinsText = nullptr;
    // To the main menu from the machine, back to the machine after a reveal.
    engine::Button* backButton = nullptr;
    // The reveal: the room's picture, the panel with its name and description, its guests.
    engine::Image* floorSprite = nullptr;
    engine::GameObject* inforPanel = nullptr;
    engine::Text* floorName = nullptr;
    engine::Text* floorDesc = nullptr;
    engine::Image* character1 = nullptr;
    engine::Image* character2 = nullptr;
    engine::Image* character3 = nullptr;
    // The machine's and the padlock's sparkles, shown by the animations.
    engine::GameObject* gachaParticles = nullptr;
    engine::GameObject* lockParticles = nullptr;
    // Hidden once the machine's animation has ended.
    std::vector<engine::GameObject*> toDisableOnGachaEnd;
    // Every picture of the prize capsule's halves: the one rolling out of the machine and the
    // one the padlock holds show the same capsule.
    std::vector<engine::SpriteRenderer*> gachaTopSriteR;
    std::vector<engine::SpriteRenderer*> gachaBottomSriteR;
    // The halves a capsule is drawn from; at least one each.
    std::vector<const engine::Sprite*> gachaTopVariants;
    std::vector<const engine::Sprite*> gachaBottomVariants;
    // Null in a run without sound.
    engine::AudioSource* gachaFXaudioSource = nullptr;
    engine::AudioSource* lockFXaudioSource = nullptr;
    // Exactly three in a run with sound.
    std::vector<engine::AudioSource*> knockAudioSources;
    // Over the padlock, taking every tap.
    engine::Button* tapButton = nullptr;
    // Shaken at each tap; the padlock's animation moves what is under it.
    engine::Transform* padlockShaker = nullptr;

    // The room won by the last pull.
    const FloorSO* unlockedFloor = nullptr;
    // The first tap on the padlock has started its opening.
    bool launchedTapAnim = false;
    // A pull is playing and has not been skipped.
    bool insideGachaAnim = false;

    // A tap before this share of the pull's animation jumps to it.
    static constexpr float _skipNormalizedTime = 0.55f;
    static constexpr float fadeTime = 0.5f;
    static constexpr float backButtonPopTime = 0.5f;
    // How long and how far the padlock shakes at a tap.
    static constexpr float tapShakeTime = 0.25f;
    static constexpr float tapShakeStrength = 0.08f;
    static constexpr const char* pullState = "Pull";
    static constexpr const char* pullTrigger = "Clicked";
    static constexpr const char* openTrigger = "Start";
    static constexpr const char* freeText = "FREE";

    // A free pull is there to take: the first real match is played, the free pull unused.
    bool FreePullAvailable() const;

    void SetGachaPriceText();
    // Shows the pull button when a pull can be made, else the line that says why not.
    void EvaluateBuyButton();
    void UpdateCoinsText();
    // The pull button: pays, wins the room and starts the machine.
    void GachaButtonClicked();
    void RandomizeGachaPresentArt();
    void SetRoomInfo(const FloorSO& floor);
    // Jumps the pull's animation to _skipNormalizedTime, once.
    void SkipAnim();

    // Called from the animations (GachaAnimation).
    void GachaAnimationFinished();
    void LockAnimationFinished();
    void EnableTapButton();
    void DisableTapButton();
    void SetInfoPanelActive();
    void PlayGachaAudio();
    // Hides the tap area and plays the padlock's sound.
    void PlayUnlockAudios();

    // The tap area: the first tap opens the padlock, every tap knocks.
    void TapButtonPressed();
    // The first knock sound that is not playing already; none when all three are.
    void PlayRandomKnockSound();
    // Back to the machine after a reveal, or to the main menu from it.
    void GoToGacha();
    void GoToMainMenu();

    void Awake() override;
    void Start() override;
    // The skip; the back key presses the back button while it shows.
    void Update() override;
    void OnDestroy() override;

private:
    // The cover goes to black, then `whenBlack` runs.
    void FadeIn(std::function<void()> whenBlack);
    // The cover goes clear and hides.
    void FadeOut();
    void SetBackHandler(void (Gacha_Ctl::*handler)());

    engine::Subscription pullClick_;
    engine::Subscription backClick_;
    engine::Subscription tapClick_;
    engine::TweenHandle fade_;
    bool leaving_ = false;
};
