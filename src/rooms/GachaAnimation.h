#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
class GameObject;
}  // namespace engine

class Gacha_Ctl;

// Sits beside an animator of the gacha scene (the machine's, the padlock's) and turns the
// events of its clips into the controller's steps:
//
// | Event              | Does                                                  |
// |--------------------|-------------------------------------------------------|
// | EnableParticles    | shows particleSystemGO                                |
// | FinishedGachaAnim  | Gacha_Ctl::GachaAnimationFinished                     |
// | FinishedLockAnim   | Gacha_Ctl::LockAnimationFinished                      |
// | SetInfoPanelActive | Gacha_Ctl::SetInfoPanelActive                         |
// | EnableTapButton    | Gacha_Ctl::EnableTapButton                            |
// | PlayGachaAudio     | the machine's sound                                   |
// | PlayUnlockAudios   | hides the tap area, then the padlock's sound          |
// | DisableTapButton   | hides the tap area                                    |
//
// An event of another name is logged as a warning, so a misspelt clip is noticed.
class GachaAnimation : public engine::Component {
public:
    // Lives in the same scene.
    Gacha_Ctl* gacha_Ctl = nullptr;
    engine::GameObject* particleSystemGO = nullptr;

    void Awake() override;

private:
    void OnAnimationEvent(std::string_view name);

    engine::Subscription events_;
};
