/*
 * Creates pop-up screens from registered templates and takes them away again. PlayOut starts the
 * leaving animation, whose end calls ClosePopup, and two flags make sure that each step happens
 * once.
 */
#include "frontend/MenuPopup.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "run/GameManager.h"

engine::GameObject& MenuPopup::Instantiate(const char* resourcePath, engine::GameObject* parent) {
    engine::Engine* host = nullptr;
    if (parent != nullptr) {
        host = &parent->engine();
    } else if (GameManager* gameManager = GameManager::Instance()) {
        host = &gameManager->engine();
    }
    // With neither a parent nor a game manager there is no engine to create the screen in.
    if (host == nullptr) {
        throw std::logic_error(std::string("a screen opens under a parent or in a running game: ") +
                               resourcePath);
    }
    const engine::Template* source = host->templates().Find(resourcePath);
    if (source == nullptr) {
        throw std::logic_error(std::string("no screen template registered at ") + resourcePath);
    }
    engine::GameObject& object = host->Instantiate(*source, parent);
    object.SetActive(true);
    return object;
}

void MenuPopup::PlayOut() {
    if (leaving_) {
        return;
    }
    leaving_ = true;
    if (menuOutAudioSource != nullptr) {
        menuOutAudioSource->Play();
    }
    if (animator == nullptr) {
        ClosePopup();
        return;
    }
    outEnd_ = animator->OnStateEnd().Subscribe([this](const engine::Animator::StateInfo& state) {
        // The animator reports the end of other states too, such as the opening one; only "Out"
        // may close the screen.
        if (state.IsName(outTrigger)) {
            ClosePopup();
        }
    });
    animator->SetTrigger(outTrigger);
}

void MenuPopup::ClosePopup() {
    if (closed_) {
        return;
    }
    closed_ = true;
    // Also set for a direct close, so that a later PlayOut does nothing.
    leaving_ = true;
    engine().Destroy(gameObject());
}
