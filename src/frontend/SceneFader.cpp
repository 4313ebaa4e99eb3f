/*
 * Fades a black image out when a scene starts and back in before the next scene loads. Both fades
 * share `fade_`, and `leaving_` makes the way out final: the first request wins and later ones are
 * ignored.
 */
#include "frontend/SceneFader.h"

#include "common/SceneInstance.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tweens/TweenTargets.h"
#include "engine/ui/Image.h"
#include "frontend/LoadingPopup.h"
#include "run/GameManager.h"

SceneFader* SceneFader::Instance() {
    return SceneInstance<SceneFader>::Get();
}

void SceneFader::Awake() {
    if (!SceneInstance<SceneFader>::Claim(*this)) {
        duplicate_ = true;
    }
}

void SceneFader::OnDestroy() {
    if (!duplicate_) {
        SceneInstance<SceneFader>::Release(*this);
    }
}

void SceneFader::Start() {
    // If leaving began before Start ran, the fade to black must not be replaced by this one.
    if (fadeImage == nullptr || leaving_) {
        return;
    }
    engine::GameObject& cover = fadeImage->gameObject();
    cover.SetActive(true);
    // Coming in, the scene may be played at once.
    fadeImage->SetRaycastTarget(false);
    fadeImage->SetColor(engine::Color::Black());
    fade_ = engine::ColorTo(*fadeImage, engine::Color::Black().WithAlpha(0.0f), fadeInTime)
                .SetUnscaledTime()
                .OnComplete([&cover] { cover.SetActive(false); });
}

void SceneFader::FadeToScene(std::string_view scene, float duration) {
    if (leaving_) {
        return;
    }
    leaving_ = true;
    scene_ = std::string(scene);
    // Without an image there is nothing to wait for, so the scene changes at once.
    if (fadeImage == nullptr) {
        ChangeScene();
        return;
    }
    // A fade still coming in would otherwise finish during this one and switch the cover off.
    fade_.Kill();
    fadeImage->gameObject().SetActive(true);
    // The cover now takes the pointer, so the scene beneath cannot be clicked while it leaves.
    fadeImage->SetRaycastTarget(true);
    fadeImage->SetColor(engine::Color::Black().WithAlpha(0.0f));
    fade_ = engine::ColorTo(*fadeImage, engine::Color::Black(), duration)
                .SetUnscaledTime()
                .OnComplete([this] { ChangeScene(); });
}

void SceneFader::ChangeScene() {
    // The loading popup goes up first, so it is in place before the load is requested.
    if (spinnerParent != nullptr) {
        LoadingPopup::GetInstance(*spinnerParent);
    }
    if (GameManager* gameManager = GameManager::Instance()) {
        gameManager->ChangeScene(scene_);
    } else {
        engine().scenes().LoadScene(scene_);
    }
}
