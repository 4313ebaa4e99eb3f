/*
 * Opens one shared loading spinner and turns its image without end. GetInstance claims the single
 * slot, Current reads it and OnClose gives it up, so a request after closing opens a new spinner.
 */
#include "frontend/LoadingPopup.h"

#include "common/SceneInstance.h"
#include "engine/core/GameObject.h"
#include "engine/tweens/LoopType.h"
#include "engine/tweens/TweenTargets.h"
#include "engine/ui/Image.h"

LoadingPopup* LoadingPopup::Current() {
    return SceneInstance<LoadingPopup>::Get();
}

LoadingPopup& LoadingPopup::GetInstance(engine::GameObject& parent) {
    if (LoadingPopup* open = Current()) {
        return *open;
    }
    LoadingPopup& spinner = Open<LoadingPopup>(resourcePath, &parent);
    SceneInstance<LoadingPopup>::Claim(spinner);
    spinner.StartSpin();
    return spinner;
}

void LoadingPopup::StartSpin() {
    if (loadingImage == nullptr) {
        return;
    }
    // Linear easing keeps the speed even where one turn meets the next; -1 repeats without end,
    // and unscaled time keeps the image turning while game time is stopped.
    engine::LocalRotateTo(loadingImage->transform(), {0.0f, 0.0f, -360.0f}, turnTime,
                          engine::RotateMode::Beyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetUnscaledTime();
}

void LoadingPopup::OnClose() {
    SceneInstance<LoadingPopup>::Release(*this);
}

void LoadingPopup::OnApplicationPause(bool paused) {
    if (paused) {
        ClosePopup();
    }
}
