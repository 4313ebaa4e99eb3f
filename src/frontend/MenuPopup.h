#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Subscription.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

// The shared life of the menu's pop-up screens (settings, credits). Each is made from the
// template registered at its resource path (src/scenes/ builds them) and opened under a
// parent, or as a root of the running game's scene.
//
// A screen leaves through its animator's "Out" state: PlayOut fires the trigger and plays
// the closing sound, and the end of "Out" calls ClosePopup, which removes the screen. A
// screen without an animator closes at once.
class MenuPopup : public engine::Component {
public:
    // Plays the screen's pop-in and its "Out"; null closes at once.
    engine::Animator* animator = nullptr;
    // Played as the screen leaves; null for a silent one.
    engine::AudioSource* menuOutAudioSource = nullptr;

    // Removes the screen; called at the end of its "Out".
    virtual void ClosePopup();

    // "Out" has been fired (or the screen is gone).
    bool leaving() const { return leaving_; }

    // The state whose end closes a screen.
    static constexpr const char* outTrigger = "Out";

protected:
    // Instantiates the template at `resourcePath` under `parent` (or as a root of the running
    // game's scene when `parent` is null), activates it and returns its screen of type T.
    // The templates are the game's own, so a missing one, or one that makes no T, is a
    // programming error: std::logic_error.
    template <class T>
    static T& Open(const char* resourcePath, engine::GameObject* parent) {
        engine::GameObject& object = Instantiate(resourcePath, parent);
        T* screen = object.GetComponent<T>();
        if (screen == nullptr) {
            throw std::logic_error(std::string("the screen template at ") + resourcePath +
                                   " makes no screen of its kind");
        }
        return *screen;
    }

    // Fires "Out" and plays the closing sound; ClosePopup follows at the end of "Out". Once.
    void PlayOut();

private:
    static engine::GameObject& Instantiate(const char* resourcePath, engine::GameObject* parent);

    engine::Subscription outEnd_;
    bool leaving_ = false;
    bool closed_ = false;
};
