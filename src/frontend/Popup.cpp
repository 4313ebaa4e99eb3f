/*
 * Holds one list of enabled screens for the whole process and takes a screen from its template to
 * its removal. Enabling appends a screen to the list and disabling removes it, so Top finds the
 * newest one by reading from the back. Both ways out meet in ClosePopup: PlayOut gets there when
 * the animator's state ends, or directly without an animator. The flags leaving_ and closed_ turn
 * repeated calls into no-ops.
 */
#include "frontend/Popup.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "run/GameManager.h"

namespace {

// The screens that are enabled, in the order they were shown, in every engine of the
// process (tests make several one after another).
std::vector<Popup*>& Showing() {
    static std::vector<Popup*> showing;
    return showing;
}

}  // namespace

Popup* Popup::Top(const engine::Engine& engine) {
    std::vector<Popup*>& showing = Showing();
    for (auto it = showing.rbegin(); it != showing.rend(); ++it) {
        // Other engines' screens share the list and are passed over: with A1, B1, A2 listed in
        // that order, engine A gets A2 and engine B gets B1.
        if (&(*it)->engine() == &engine) {
            return *it;
        }
    }
    return nullptr;
}

void Popup::OnEnable() {
    Showing().push_back(this);
}

void Popup::OnDisable() {
    // A screen can go from the middle of the list, so it is removed by value, not popped from the
    // back.
    std::erase(Showing(), this);
}

engine::GameObject& Popup::Instantiate(const char* resourcePath, engine::GameObject* parent) {
    engine::Engine* host = nullptr;
    if (parent != nullptr) {
        host = &parent->engine();
    } else if (GameManager* gameManager = GameManager::Instance()) {
        host = &gameManager->engine();
    }
    if (host == nullptr) {
        throw std::logic_error(std::string("a screen opens under a parent or in a running game: ") +
                               resourcePath);
    }
    return Instantiate(*host, resourcePath, parent);
}

engine::GameObject& Popup::Instantiate(engine::Engine& engine, const char* resourcePath,
                                       engine::GameObject* parent) {
    const engine::Template* source = engine.templates().Find(resourcePath);
    if (source == nullptr) {
        throw std::logic_error(std::string("no screen template registered at ") + resourcePath);
    }
    engine::GameObject& object = engine.Instantiate(*source, parent);
    object.SetActive(true);
    return object;
}

bool Popup::BeginLeaving() {
    if (leaving_) {
        return false;
    }
    leaving_ = true;
    if (menuOutAudioSource != nullptr) {
        menuOutAudioSource->Play();
    }
    return true;
}

void Popup::PlayOut() {
    if (!BeginLeaving()) {
        return;
    }
    if (animator == nullptr) {
        ClosePopup();
        return;
    }
    // Subscribed before the trigger is set, so the end of the state cannot be missed; the name
    // check lets other states end without closing the screen.
    outEnd_ = animator->OnStateEnd().Subscribe([this](const engine::Animator::StateInfo& state) {
        if (state.IsName(outTrigger)) {
            ClosePopup();
        }
    });
    animator->SetTrigger(outTrigger);
}

void Popup::ClosePopup() {
    if (closed_) {
        return;
    }
    // Set before OnClose runs, so a ClosePopup or PlayOut called from inside it returns at once.
    closed_ = true;
    leaving_ = true;
    OnClose();
    engine().Destroy(gameObject());
}

void Popup::BindClick(engine::Button* button, std::function<void()> action) {
    if (button != nullptr) {
        clicks_.push_back(button->onClick().Subscribe(std::move(action)));
    }
}
