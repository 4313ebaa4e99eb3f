/*
 * Shows the state of a match on scene objects that are assigned from outside, and skips whichever
 * of them are null. Start reads the booster stocks once, binds the button clicks and settles which
 * boosters can be used. Later changes are pushed in by callers: a booster use passes its cooldown
 * and remaining stock to StartButtonVisual, which either runs the Cooldown coroutine or leaves the
 * button disabled. The pause button, the back key and the application's pause all meet in
 * ShowPausePopup, which holds the conditions for pausing. Both turns of the direction buttons
 * share one sequence handle, so a new turn replaces the running one.
 */
#include "match/UI_Ctl.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tweens/TweenTargets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/PausePopup.h"
#include "match/Gameplay_Ctl.h"
#include "progress/PlayerDataManager.h"

UI_Ctl::UI_Ctl(const GameServices& services) : services_(services) {}

void UI_Ctl::Start() {
    // With no player record open both stocks stay 0, so the checks at the end of Start disable
    // both boosters.
    int stopSpawnStock = 0;
    int cleanFloorStock = 0;
    if (PlayerDataManager::IsOpen()) {
        PlayerData data = PlayerDataManager::GetPlayerData();
        stopSpawnStock = data.booster1Amount;
        cleanFloorStock = data.booster2Amount;
    }
    if (stopSpawnAmountText != nullptr) {
        stopSpawnAmountText->SetText(std::to_string(stopSpawnStock));
    }
    if (cleanFloorAmountText != nullptr) {
        cleanFloorAmountText->SetText(std::to_string(cleanFloorStock));
    }
    scientistVisualSequence = engine().tweens().CreateSequence();

    // A player's build carries no developer controls.
    if (showDevPanelButton != nullptr && !engine().application().isDevelopmentBuild()) {
        showDevPanelButton->gameObject().SetActive(false);
    }
    BindClick(showDevPanelButton, &UI_Ctl::ShowDevPanelButton);
    BindClick(addScoreButton, &UI_Ctl::AddScoreButton);
    BindClick(gameOverButton, &UI_Ctl::ForceGameOver);
    BindClick(pauseButton, &UI_Ctl::ShowPausePopup);

    // Before the tutorial is done no booster can be used, whatever the record holds: the texts
    // read 0, all three buttons are disabled and the score is hidden. The early return skips the
    // stock checks, which have nothing left to disable.
    if (!services_.settings.HasKey("TutorialDone")) {
        for (engine::Text* stock :
             {stopSpawnAmountText, cleanFloorAmountText, superSnapAmountText}) {
            if (stock != nullptr) {
                stock->SetText("0");
            }
        }
        DisableBoosterButton(stopSpawnButton, stopSpawnCooldownImage, stopSpawnAmountText);
        DisableBoosterButton(cleanFloorButton, cleanFloorCooldownImage, cleanFloorAmountText);
        DisableBoosterButton(superSnapButton, superSnapCooldownImage, superSnapAmountText);
        if (score_text != nullptr) {
            score_text->gameObject().SetActive(false);
        }
        return;
    }
    if (stopSpawnStock <= 0) {
        DisableBoosterButton(stopSpawnButton, stopSpawnCooldownImage, stopSpawnAmountText);
    }
    if (cleanFloorStock <= 0) {
        DisableBoosterButton(cleanFloorButton, cleanFloorCooldownImage, cleanFloorAmountText);
    }
}

// The subscription is kept in clicks_ with the component, because the handler calls back into this
// object through `this`. A null button is simply not bound.
void UI_Ctl::BindClick(engine::Button* button, void (UI_Ctl::*action)()) {
    if (button != nullptr) {
        clicks_.push_back(button->onClick().Subscribe([this, action] { (this->*action)(); }));
    }
}

void UI_Ctl::SetScore(int score) {
    if (score_text != nullptr) {
        score_text->SetText("SCORE: " + std::to_string(score));
    }
}

// Callers need no checks of their own: outside a running match, or with a pause screen already
// open, the call does nothing.
void UI_Ctl::ShowPausePopup() {
    Gameplay_Ctl* match = Gameplay_Ctl::Instance();
    if (gameUiTransform == nullptr || match == nullptr || !match->playing || match->gameOver ||
        pausePopup_.Get() != nullptr) {
        return;
    }
    PausePopup& pause = PausePopup::GetInstance(*gameUiTransform);
    // The reference is tied to the screen's life token, so Get() gives null once that screen is
    // gone and the match can be paused again.
    pausePopup_ = engine::Ref<PausePopup>(&pause, pause.gameObject().lifeToken());
    pause.Init();
}

void UI_Ctl::Update() {
    if (!engine().input().GetBackPressed()) {
        return;
    }
    // The back key closes the screen on top; with none, it pauses the match.
    Popup* top = Popup::Top(engine());
    // A top screen whose Back() returns false has not taken the key, so the press goes on to the
    // pause screen.
    if (top == nullptr || !top->Back()) {
        ShowPausePopup();
    }
}

void UI_Ctl::OnApplicationPause(bool paused) {
    if (paused) {
        ShowPausePopup();
    }
}

void UI_Ctl::StartStopSpawnButtonVisual(float cooldownTime, int amount) {
    StartButtonVisual(stopSpawnButton, stopSpawnCooldownImage, stopSpawnAmountText, cooldownTime,
                      amount);
}

void UI_Ctl::StartCleanFloorButtonVisual(float cooldownTime, int amount) {
    StartButtonVisual(cleanFloorButton, cleanFloorCooldownImage, cleanFloorAmountText, cooldownTime,
                      amount);
}

// The button is locked first, before the stock is looked at, so it can't be pressed again in
// either case. An amount of 2 shows "2" and starts the cooldown; an amount of 0 starts no
// coroutine, so nothing here unlocks the button later.
void UI_Ctl::StartButtonVisual(engine::Button* button, engine::Image* cooldownImage,
                               engine::Text* amountText, float cooldownTime, int amount) {
    if (button != nullptr) {
        button->SetInteractable(false);
    }
    if (amount <= 0) {
        DisableBoosterButton(button, cooldownImage, amountText);
        return;
    }
    if (amountText != nullptr) {
        amountText->SetText(std::to_string(amount));
    }
    StartCoroutine(Cooldown(cooldownTime, cooldownImage, button));
}

void UI_Ctl::DisableBoosterButton(engine::Button* button, engine::Image* cooldownImage,
                                  engine::Text* amountText) {
    if (cooldownImage != nullptr) {
        cooldownImage->SetFillAmount(1.0f);
    }
    if (button != nullptr) {
        button->SetInteractable(false);
    }
    // The text's parent is hidden, not just the text, so that whatever else the holder shows goes
    // with it.
    if (amountText != nullptr && amountText->gameObject().parent() != nullptr) {
        amountText->gameObject().parent()->SetActive(false);
    }
}

engine::Task UI_Ctl::Cooldown(float cooldownTime, engine::Image* image, engine::Button* button) {
    if (image != nullptr) {
        image->SetFillAmount(1.0f);
    }
    float elapsed = 0.0f;
    // The loop body runs only for a cooldown above 0, which also keeps the division below from
    // dividing by 0. With a cooldown of 8 s and 2 s elapsed the overlay is filled to (8 - 2) / 8 =
    // 0.75.
    while (cooldownTime - elapsed > 0.0f) {
        // The engine's frame time is already scaled: a paused frame adds nothing.
        elapsed += engine().time().deltaTime();
        if (image != nullptr) {
            image->SetFillAmount((cooldownTime - elapsed) / cooldownTime);
        }
        co_await engine::NextFrame{};
    }
    if (button != nullptr) {
        // Only the end of the wait unlocks the button, so a coroutine that is stopped early leaves
        // it locked.
        button->SetInteractable(true);
    }
}

void UI_Ctl::FadeHotelFacade(float time, engine::Ease selectedEasing, float value) {
    if (hotelFacade != nullptr) {
        engine::FadeTo(*hotelFacade, value, time).SetEase(selectedEasing);
    }
}

void UI_Ctl::FadeToGreyAndShowEndGameText() {
    if (gameOverGrey != nullptr) {
        // The grey object is switched on before its fade; the text below is only faded, so its
        // object must already be active to be seen.
        gameOverGrey->gameObject().SetActive(true);
        engine::FadeTo(*gameOverGrey, gameOverGreyAlpha, gameOverGreyTime)
            .SetEase(engine::Ease::Linear);
    }
    if (gameOverText != nullptr) {
        engine::FadeTo(*gameOverText, 1.0f, gameOverTextTime).SetEase(engine::Ease::Linear);
    }
}

void UI_Ctl::EnableScientistVisual() {
    // A turn still under way is stopped where it is, and the buttons keep the angle they have
    // reached.
    if (scientistVisualSequence.IsPlaying()) {
        scientistVisualSequence.Kill();
    }
    for (engine::GameObject* overlay : {downButtonElectricityImage, upButtonElectricityImage}) {
        if (overlay != nullptr) {
            overlay->SetActive(true);
        }
    }
}

void UI_Ctl::DisableScientistVisual() {
    for (engine::GameObject* overlay : {downButtonElectricityImage, upButtonElectricityImage}) {
        if (overlay != nullptr) {
            overlay->SetActive(false);
        }
    }
}

// The target is a fixed local angle of 0 degrees, not a further half turn, so calling this twice
// in a row turns nothing the second time.
void UI_Ctl::FlipButtonRotationUpsideDown() {
    Flip(0.0f);
}

void UI_Ctl::FlipButtonRotationToNormal() {
    Flip(180.0f);
}

// Turns the parents of the two overlays, so the overlays turn along with them. Both parents must
// exist; with one missing neither turns, which keeps the pair in step.
void UI_Ctl::Flip(float angleZ) {
    engine::GameObject* up =
        upButtonElectricityImage != nullptr ? upButtonElectricityImage->parent() : nullptr;
    engine::GameObject* down =
        downButtonElectricityImage != nullptr ? downButtonElectricityImage->parent() : nullptr;
    if (up == nullptr || down == nullptr) {
        return;
    }
    // A sequence takes parts only before it first plays, so each flip lays out a fresh one;
    // the previous flip stops where it is and this one turns on from there.
    scientistVisualSequence.Kill();
    scientistVisualSequence = engine().tweens().CreateSequence();
    const engine::Vec3 angles{0.0f, 0.0f, angleZ};
    // SetSpeedBased makes flipSpeed a speed instead of a duration: a half turn takes 180 / 720 =
    // 0.25 s, and a turn resumed halfway takes less.
    scientistVisualSequence.Append(engine::LocalRotateTo(up->transform(), angles, flipSpeed)
                                       .SetSpeedBased()
                                       .SetEase(engine::Ease::Linear));
    // Inserted at time 0 to run beside the first turn; appended, it would wait until that one had
    // ended.
    scientistVisualSequence.Insert(0.0f, engine::LocalRotateTo(down->transform(), angles, flipSpeed)
                                             .SetSpeedBased()
                                             .SetEase(engine::Ease::Linear));
}

void UI_Ctl::HideUI() {
    for (engine::GameObject* bar : {topButtonBar, bottomButtonBar}) {
        if (bar != nullptr) {
            bar->SetActive(false);
        }
    }
}

void UI_Ctl::ShowDevPanelButton() {
    if (devPanel != nullptr) {
        devPanel->SetActive(!devPanel->activeSelf());
    }
}

void UI_Ctl::AddScoreButton() {
    // Without a match instance the developer buttons do nothing.
    if (Gameplay_Ctl* match = Gameplay_Ctl::Instance()) {
        match->AddCoinsToSession(devScoreCoins);
    }
}

void UI_Ctl::ForceGameOver() {
    if (Gameplay_Ctl* match = Gameplay_Ctl::Instance()) {
        match->GameOver(nullptr);
    }
}
