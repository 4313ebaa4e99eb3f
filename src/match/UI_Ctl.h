#pragma once

#include <vector>

#include "common/GameServices.h"
#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Subscription.h"
#include "engine/coroutines/Task.h"
#include "engine/tweens/Ease.h"
#include "engine/tweens/SequenceHandle.h"

class PausePopup;

namespace engine {
class Button;
class GameObject;
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine

// The match's heads-up display: the score, the booster buttons with their stock and
// cooldown, the pause button, the direction buttons with the scientist's electricity
// overlays, the end-of-match grey overlay and text, and the developer controls. It also
// holds the root under which the match's screens open (`gameUiTransform`).
//
// It sits on the match controller's object, which finds it at creation. The scene builder
// (GameplayHud) fills the scene-assigned fields before the object is first activated; the
// HUD reads the booster stocks and the "TutorialDone" setting when it starts.
//
// A booster button is ready (interactable, stock shown), cooling down (not interactable,
// its overlay draining) or disabled (no stock: not interactable, stock hidden, overlay
// full). The boosters themselves call Start...ButtonVisual when they are used.
class UI_Ctl : public engine::Component {
public:
    explicit UI_Ctl(const GameServices& services);

    // Root under which the pause, pre-match, tips, post-match and result screens open.
    engine::GameObject* gameUiTransform = nullptr;
    // The session's coins, on the score panel in the top bar.
    engine::Text* score_text = nullptr;
    engine::Button* stopSpawnButton = nullptr;
    engine::Button* superSnapButton = nullptr;
    engine::Button* cleanFloorButton = nullptr;
    // The bars that hold the HUD's buttons; hidden when the match ends.
    engine::GameObject* topButtonBar = nullptr;
    engine::GameObject* bottomButtonBar = nullptr;
    // Cooldown overlays (filled images) and stock texts of the three booster buttons.
    engine::Image* stopSpawnCooldownImage = nullptr;
    engine::Text* stopSpawnAmountText = nullptr;
    engine::Image* cleanFloorCooldownImage = nullptr;
    engine::Text* cleanFloorAmountText = nullptr;
    engine::Image* superSnapCooldownImage = nullptr;
    engine::Text* superSnapAmountText = nullptr;
    // The building's closed front, faded away as the camera zooms in.
    engine::SpriteRenderer* hotelFacade = nullptr;
    engine::Image* gameOverGrey = nullptr;
    engine::Text* gameOverText = nullptr;
    // Shown on the direction buttons while a scientist rides; their parents are the nodes
    // the scientist's flips rotate.
    engine::GameObject* downButtonElectricityImage = nullptr;
    engine::GameObject* upButtonElectricityImage = nullptr;
    // The rotations of the direction buttons; created empty when the HUD starts.
    engine::SequenceHandle scientistVisualSequence;
    // Developer controls.
    engine::Button* showDevPanelButton = nullptr;
    engine::GameObject* devPanel = nullptr;
    engine::Button* addScoreButton = nullptr;
    engine::Button* gameOverButton = nullptr;
    // Not a designed field of its own: the pause button's click is bound to ShowPausePopup.
    engine::Button* pauseButton = nullptr;

    // "SCORE: " followed by the number.
    void SetScore(int score);
    // Opens the pause screen under `gameUiTransform` while the match is being played and no
    // pause screen is open: the pause button, the back key and the application's pause.
    void ShowPausePopup();
    // Show a booster use on its button; `amount` is the stock after the use. The last one
    // disables the button for the rest of the match, any other starts its cooldown.
    void StartStopSpawnButtonVisual(float cooldownTime, int amount);
    void StartCleanFloorButtonVisual(float cooldownTime, int amount);
    // Fades the hotel front to alpha `value` over `time` seconds.
    void FadeHotelFacade(float time, engine::Ease selectedEasing, float value);
    // The end-of-match overlay: the grey to 0.75 over 2 s, the text to 1 over 1 s.
    void FadeToGreyAndShowEndGameText();
    // The scientist's effects on the direction buttons.
    void EnableScientistVisual();
    void DisableScientistVisual();
    void FlipButtonRotationUpsideDown();
    void FlipButtonRotationToNormal();
    // Hides the top and bottom button bars.
    void HideUI();
    // Developer controls: toggle the panel; add 1000 coins to the session; end the match
    // with no full floor.
    void ShowDevPanelButton();
    void AddScoreButton();
    void ForceGameOver();

    void Start() override;
    // The back key: closes the screen on top, or pauses the match when none takes it.
    void Update() override;
    // Losing the focus or going to the background pauses the match.
    void OnApplicationPause(bool paused) override;

    // Added to the session by the developer's add-score button.
    static constexpr int devScoreCoins = 1000;
    // The end-of-match overlay.
    static constexpr float gameOverGreyAlpha = 0.75f;
    static constexpr float gameOverGreyTime = 2.0f;
    static constexpr float gameOverTextTime = 1.0f;
    // Degrees per second of the scientist's flips.
    static constexpr float flipSpeed = 720.0f;

private:
    // Not interactable, overlay full, the stock text's holder hidden.
    static void DisableBoosterButton(engine::Button* button, engine::Image* cooldownImage,
                                     engine::Text* amountText);
    void StartButtonVisual(engine::Button* button, engine::Image* cooldownImage,
                           engine::Text* amountText, float cooldownTime, int amount);
    engine::Task Cooldown(float cooldownTime, engine::Image* image, engine::Button* button);
    // Turns both direction buttons to `angleZ` together.
    void Flip(float angleZ);
    void BindClick(engine::Button* button, void (UI_Ctl::*action)());

    GameServices services_;
    std::vector<engine::Subscription> clicks_;
    engine::Ref<PausePopup> pausePopup_;
};
