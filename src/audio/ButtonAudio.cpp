#include "audio/ButtonAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/coroutines/Task.h"
#include "engine/ui/Button.h"

namespace {

engine::Task DestroyAfter(engine::GameObject& object, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    object.engine().Destroy(object);
}

}  // namespace

void ButtonAudio::Awake() {
    if (engine::Button* button = GetComponent<engine::Button>()) {
        click_ = button->onClick().Subscribe([this] { PlayAudio(); });
    }
    audioSource = &CreateAudioSource(buttonAudio, AudioChannel::SndFx, false, false, true);
    engine::GameObject& object = audioSource->gameObject();
    audioObject_ = engine::Ref<engine::GameObject>(&object, object.lifeToken());
}

void ButtonAudio::PlayAudio() {
    if (audioSource != nullptr) {
        audioSource->Play();
    }
}

void ButtonAudio::OnDestroy() {
    if (audioSource == nullptr || !audioObject_) {
        audioSource = nullptr;
        return;
    }
    engine::GameObject& object = audioSource->gameObject();
    if (audioSource->isPlaying() && buttonAudio != nullptr) {
        audioSource->StartCoroutine(DestroyAfter(object, buttonAudio->Length()));
    } else {
        engine().Destroy(object);
    }
    audioSource = nullptr;
}
