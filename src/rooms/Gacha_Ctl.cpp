/*
 * Runs the prize machine scene, from the pull through the padlock to the reveal and back.
 * GachaButtonClicked() buys the room first and then starts the machine; from there the animation
 * events, arriving through GachaAnimation, call the next steps. Changes of view are made in the
 * callback of FadeIn(), while the cover is black, and end with FadeOut(). insideGachaAnim guards
 * the pull and its skip, launchedTapAnim the padlock's opening, and leaving_ the way out to the
 * menu.
 */
#include "rooms/Gacha_Ctl.h"

#include <string>
#include <utility>

#include "common/SceneInstance.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tweens/Ease.h"
#include "engine/tweens/TweenTargets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/PlayerDataManager.h"
#include "records/FloorSO.h"
#include "run/GameManager.h"

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

void SetActive(engine::Component* component, bool active) {
    if (component != nullptr) {
        component->gameObject().SetActive(active);
    }
}

void Show(engine::Image* image, const engine::Sprite* sprite) {
    if (image != nullptr) {
        image->SetSprite(sprite);
    }
}

// An entry of `variants` drawn with the run's random numbers; none from an empty list.
const engine::Sprite* DrawVariant(engine::Engine& engine,
                                  const std::vector<const engine::Sprite*>& variants) {
    // An empty list has no index to draw, so it is answered before the random number is taken.
    if (variants.empty()) {
        return nullptr;
    }
    return variants[static_cast<size_t>(
        engine.random().Range(0, static_cast<int>(variants.size())))];
}

}  // namespace

Gacha_Ctl* Gacha_Ctl::Instance() {
    return SceneInstance<Gacha_Ctl>::Get();
}

void Gacha_Ctl::Awake() {
    SceneInstance<Gacha_Ctl>::Claim(*this);
}

void Gacha_Ctl::OnDestroy() {
    SceneInstance<Gacha_Ctl>::Release(*this);
}

// The scene opens fully black and clears from there, with the price, buttons and coin balance
// filled in during this same call.
void Gacha_Ctl::Start() {
    if (fadeImage != nullptr) {
        fadeImage->gameObject().SetActive(true);
        fadeImage->SetColor(engine::Color::Black());
    }
    FadeOut();
    if (gachaButton != nullptr) {
        pullClick_ = gachaButton->onClick().Subscribe([this] { GachaButtonClicked(); });
    }
    SetBackHandler(&Gacha_Ctl::GoToMainMenu);
    if (tapButton != nullptr) {
        tapClick_ = tapButton->onClick().Subscribe([this] { TapButtonPressed(); });
    }
    SetGachaPriceText();
    EvaluateBuyButton();
    UpdateCoinsText();
}

void Gacha_Ctl::Update() {
    engine::Input& input = engine().input();
    if (insideGachaAnim && gacha_AC != nullptr && input.GetPointerDown()) {
        engine::Animator::StateInfo state = gacha_AC->GetCurrentState(0);
        // insideGachaAnim is set as soon as the pull is bought, when the animator may not have
        // entered the pull state yet, so the state's name is checked too. A press at 0.30 of the
        // clip jumps to 0.55; a press at 0.60 changes nothing.
        if (state.IsName(pullState) && state.normalizedTime < _skipNormalizedTime) {
            SkipAnim();
        }
    }
    if (input.GetBackPressed() && backButton != nullptr && backButton->IsInteractable() &&
        !leaving_) {
        // Raises the button's own click, so the back key runs whichever handler SetBackHandler()
        // installed last.
        backButton->onClick().Raise();
    }
}

// Without a GameManager there is no free pull.
bool Gacha_Ctl::FreePullAvailable() const {
    const GameManager* gameManager = GameManager::Instance();
    return gameManager != nullptr && gameManager->firstMatchPlayed && !gameManager->freeGachaUsed;
}

void Gacha_Ctl::SetGachaPriceText() {
    if (priceText == nullptr) {
        return;
    }
    const GameManager* gameManager = GameManager::Instance();
    if (FreePullAvailable()) {
        priceText->SetText(freeText);
    } else if (gameManager != nullptr) {
        priceText->SetText(std::to_string(gameManager->GatchaPrice()));
    }
}

// Exactly one of the button and the two lines is shown. With rooms left, canPull chooses between
// the button and noMoneyText; with none left, canPull is false as well and allRoomsWonText shows.
void Gacha_Ctl::EvaluateBuyButton() {
    bool roomsToWin = PlayerDataManager::HasRoomsToDraw();
    bool canPull = roomsToWin && (FreePullAvailable() || PlayerDataManager::CanPlayerUnlockRoom());
    SetActive(gachaButton, canPull);
    SetActive(noMoneyText, roomsToWin && !canPull);
    SetActive(allRoomsWonText, !roomsToWin);
    // With nothing left to win there is no price to show.
    SetActive(priceTag, roomsToWin);
}

void Gacha_Ctl::UpdateCoinsText() {
    if (coinsText != nullptr) {
        coinsText->SetText(std::to_string(PlayerDataManager::Coins()));
    }
}

void Gacha_Ctl::GachaButtonClicked() {
    // Read once, before the purchase: the same answer serves the coin check, BuyRandomFloor() and
    // the flag below, which turns FreePullAvailable() false.
    bool free = FreePullAvailable();
    // The conditions are checked again at the click, since the button may have been shown under an
    // earlier state. A refused click refreshes what the screen offers.
    if (insideGachaAnim || !PlayerDataManager::HasRoomsToDraw() ||
        (!free && !PlayerDataManager::CanPlayerUnlockRoom())) {
        EvaluateBuyButton();
        return;
    }
    // Paid and saved before anything moves: whatever happens to the game from here on, the
    // player keeps the room.
    const FloorSO* won = PlayerDataManager::BuyRandomFloor(free);
    // No room was won, so no animation starts and the screen is only brought up to date.
    if (won == nullptr) {
        EvaluateBuyButton();
        return;
    }
    if (free) {
        if (GameManager* gameManager = GameManager::Instance()) {
            gameManager->freeGachaUsed = true;
        }
    }
    unlockedFloor = won;
    RandomizeGachaPresentArt();
    // The pull button comes back through EvaluateBuyButton() in GoToGacha(), the back button in
    // LockAnimationFinished().
    SetActive(gachaButton, false);
    SetActive(backButton, false);
    if (gacha_AC != nullptr) {
        gacha_AC->SetTrigger(pullTrigger);
    }
    insideGachaAnim = true;
    // The reveal is filled in now, while its panel is still hidden; SetInfoPanelActive() later
    // only has to show it.
    SetRoomInfo(*won);
    UpdateCoinsText();
}

// Draws one top and one bottom, then gives that pair to all the renderers. Drawing inside the
// loops could put different halves on the machine's capsule and the padlock's.
void Gacha_Ctl::RandomizeGachaPresentArt() {
    const engine::Sprite* top = DrawVariant(engine(), gachaTopVariants);
    const engine::Sprite* bottom = DrawVariant(engine(), gachaBottomVariants);
    for (engine::SpriteRenderer* half : gachaTopSriteR) {
        half->SetSprite(top);
    }
    for (engine::SpriteRenderer* half : gachaBottomSriteR) {
        half->SetSprite(bottom);
    }
}

void Gacha_Ctl::SetRoomInfo(const FloorSO& floor) {
    Show(floorSprite, floor.floorSprite);
    if (floorName != nullptr) {
        floorName->SetText(floor.displayName);
    }
    if (floorDesc != nullptr) {
        floorDesc->SetText(floor.displayDesc);
    }
    Show(character1, floor.char1);
    Show(character2, floor.char2);
    Show(character3, floor.char3);
}

void Gacha_Ctl::SkipAnim() {
    // Cleared first, so Update() cannot skip the same pull a second time.
    insideGachaAnim = false;
    if (gacha_AC != nullptr) {
        // Replays the current state on layer 0 from the skip point, so the rest of the clip still
        // plays.
        gacha_AC->Play(gacha_AC->GetCurrentState(0).name, 0, _skipNormalizedTime);
    }
}

void Gacha_Ctl::GachaAnimationFinished() {
    insideGachaAnim = false;
    // The machine is swapped for the padlock only once the cover is black, and the cover clears
    // after the swap. EnableTapButton() also resets launchedTapAnim, so the first tap on this
    // padlock can open it.
    FadeIn([this] {
        for (engine::GameObject* object : toDisableOnGachaEnd) {
            object->SetActive(false);
        }
        SetActive(gachaGO, false);
        SetActive(lockGO, true);
        EnableTapButton();
        FadeOut();
    });
}

void Gacha_Ctl::LockAnimationFinished() {
    // Done before the back button check, so the tag is updated even without that button. After a
    // free pull it changes from "FREE" to the price in coins.
    SetGachaPriceText();
    if (backButton == nullptr) {
        return;
    }
    engine::Transform& back = backButton->transform();
    // Starts at zero width and height before being shown, so the button does not flash at full
    // size ahead of its pop.
    back.SetLocalScale(engine::Vec3{0.0f, 0.0f, 1.0f});
    backButton->gameObject().SetActive(true);
    // Reduced motion: the button is there at once instead of popping up.
    float popTime = engine().presentation().reducedMotion() ? 0.0f : backButtonPopTime;
    engine::ScaleTo(back, 1.0f, popTime).SetEase(engine::Ease::OutBack);
    SetBackHandler(&Gacha_Ctl::GoToGacha);
}

void Gacha_Ctl::EnableTapButton() {
    SetActive(tapButton, true);
    launchedTapAnim = false;
}

void Gacha_Ctl::DisableTapButton() {
    SetActive(tapButton, false);
}

void Gacha_Ctl::SetInfoPanelActive() {
    SetActive(inforPanel, true);
}

void Gacha_Ctl::PlayGachaAudio() {
    if (gachaFXaudioSource != nullptr) {
        gachaFXaudioSource->Play();
    }
}

void Gacha_Ctl::PlayUnlockAudios() {
    DisableTapButton();
    if (lockFXaudioSource != nullptr) {
        lockFXaudioSource->Play();
    }
}

void Gacha_Ctl::TapButtonPressed() {
    // Only the first tap sends the trigger; later ones skip to the knock and the shake.
    if (!launchedTapAnim) {
        launchedTapAnim = true;
        if (lock_AC != nullptr) {
            lock_AC->SetTrigger(openTrigger);
        }
    }
    PlayRandomKnockSound();
    // Reduced motion: the knock is heard, the padlock does not shake.
    if (padlockShaker != nullptr && !engine().presentation().reducedMotion()) {
        engine::ShakePosition(*padlockShaker, tapShakeTime, tapShakeStrength, 20);
    }
}

// Overlapping taps use different sources: with the first still playing, the second is taken. When
// all are busy the tap stays silent, and no sound is cut short.
void Gacha_Ctl::PlayRandomKnockSound() {
    for (engine::AudioSource* knock : knockAudioSources) {
        if (!knock->IsPlaying()) {
            knock->Play();
            return;
        }
    }
}

void Gacha_Ctl::GoToGacha() {
    SetActive(gachaGO, false);
    // Hidden before the fade starts, so the padlock takes no more taps while the screen darkens.
    SetActive(tapButton, false);
    SetActive(gachaParticles, false);
    SetActive(lockParticles, false);
    FadeIn([this] {
        // Coins and remaining rooms have changed since the pull, so the offer is worked out again
        // before the machine reappears.
        EvaluateBuyButton();
        SetActive(gachaGO, true);
        SetActive(lockGO, false);
        SetActive(inforPanel, false);
        SetBackHandler(&Gacha_Ctl::GoToMainMenu);
        FadeOut();
    });
}

void Gacha_Ctl::GoToMainMenu() {
    if (leaving_) {
        return;
    }
    // Not cleared again: one exit is enough, and Update() also ignores the back key from here on.
    leaving_ = true;
    FadeIn([this] {
        if (GameManager* gameManager = GameManager::Instance()) {
            gameManager->ChangeScene("MainMenu");
        } else {
            engine().scenes().LoadScene("MainMenu");
        }
    });
}

void Gacha_Ctl::FadeIn(std::function<void()> whenBlack) {
    if (fadeImage == nullptr) {
        // Without a cover the step runs at once, so the scene still moves on, just without a fade.
        whenBlack();
        return;
    }
    // Stops a fade still running, so two tweens do not drive the cover's colour and an unfinished
    // FadeOut() does not hide it on the way to black.
    fade_.Kill();
    fadeImage->gameObject().SetActive(true);
    // The cover takes every press while it shows, so nothing is pressed twice on the way.
    fadeImage->SetRaycastTarget(true);
    fade_ = engine::ColorTo(*fadeImage, engine::Color::Black(), fadeTime)
                .OnComplete(std::move(whenBlack));
}

void Gacha_Ctl::FadeOut() {
    if (fadeImage == nullptr) {
        return;
    }
    fade_.Kill();
    engine::Image* cover = fadeImage;
    // The cover is hidden at the end, not just left transparent, because it takes presses while it
    // is active.
    fade_ = engine::ColorTo(*cover, engine::Color::Black().WithAlpha(0.0f), fadeTime)
                .OnComplete([cover] { cover->gameObject().SetActive(false); });
}

void Gacha_Ctl::SetBackHandler(void (Gacha_Ctl::*handler)()) {
    if (backButton != nullptr) {
        // backClick_ holds a single subscription, so assigning it replaces the previous handler
        // and one press leads to one place.
        backClick_ = backButton->onClick().Subscribe([this, handler] { (this->*handler)(); });
    }
}
