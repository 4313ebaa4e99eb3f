#include "audio/GeneralAudioController.h"

#include "engine/core/Engine.h"
#include "engine/core/LifeToken.h"

namespace {

engine::Ref<engine::Component> instance;

}  // namespace

GeneralAudioController* GeneralAudioController::Instance() {
    return static_cast<GeneralAudioController*>(instance.Get());
}

void GeneralAudioController::FadeOutMenuToGameplayFullVolumeStart() {}

void GeneralAudioController::GameplayMusicToFast() {}

void GeneralAudioController::GameplayMusicToSlow() {}

void GeneralAudioController::Awake() {
    if (Instance() != nullptr) {
        duplicate_ = true;
        engine().Destroy(gameObject());
        return;
    }
    instance = ref();
    engine().DontDestroyOnLoad(gameObject());
}

void GeneralAudioController::OnDestroy() {
    if (!duplicate_) {
        instance = {};
    }
}
