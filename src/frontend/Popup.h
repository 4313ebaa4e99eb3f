#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Subscription.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class Engine;
}  // namespace engine

// The shared life of the pop-up screens around a match (pre-match, post-match, result,
// pause, tips, the video offer, the loading spinner). Each is made from the template
// registered at its resource path (src/scenes/ builds them) and opened under a parent.
// While it is enabled it stands in the list of screens showing in its engine, the last one
// opened on top: the back key closes the top one (Back), and the built-in player taps the
// top one's way on (ContinueButton), as a person would.
//
// A screen leaves through its animator's "Out" state: PlayOut fires the trigger and plays
// the closing sound, and the end of "Out" calls ClosePopup, which removes the screen. A
// screen without an animator closes at once.
class Popup : public engine::Component {
public:
    // Plays the screen's pop-in and its "Out"; null closes at once.
    engine::Animator* animator = nullptr;
    // Played as the screen leaves; null for a silent one.
    engine::AudioSource* menuOutAudioSource = nullptr;

    // The screen on top of those showing in `engine`, or null.
    static Popup* Top(const engine::Engine& engine);

    // The button a player taps to go on from this screen (its play, collect or OK), or null
    // while it offers none.
    virtual engine::Button* ContinueButton() const { return nullptr; }
    // What the back key does with this screen on top; false when it does nothing with it.
    virtual bool Back() { return false; }
    // Removes the screen (once; OnClose runs first); called at the end of its "Out".
    void ClosePopup();

    // "Out" has been fired (or the screen is gone).
    bool leaving() const { return leaving_; }

    void OnEnable() override;
    void OnDisable() override;

    // The state whose end closes a screen.
    static constexpr const char* outTrigger = "Out";

protected:
    // Instantiates the template at `resourcePath` under `parent` (or as a root of the running
    // game's scene when `parent` is null), activates it and returns its screen of type T.
    // The templates are the game's own, so a missing one, or one that makes no T, is a
    // programming error: std::logic_error.
    template <class T>
    static T& Open(const char* resourcePath, engine::GameObject* parent) {
        return Made<T>(Instantiate(resourcePath, parent), resourcePath);
    }
    // The same in `engine`, for a screen that opens where no game manager need be (a
    // platform's stand-in for an advert).
    template <class T>
    static T& Open(engine::Engine& engine, const char* resourcePath, engine::GameObject* parent) {
        return Made<T>(Instantiate(engine, resourcePath, parent), resourcePath);
    }

    // Fires "Out" and plays the closing sound; ClosePopup follows at the end of "Out". Once.
    void PlayOut();
    // What a screen does as it is removed: raise its own notifications, let go of the match.
    virtual void OnClose() {}
    // Marks the screen as leaving and plays the closing sound, for a screen that leaves in a
    // way of its own; false (and nothing) when it is leaving already.
    bool BeginLeaving();
    // Runs `action` on every click of `button` while the screen lives; a null button (one the
    // layout leaves out) is skipped.
    void BindClick(engine::Button* button, std::function<void()> action);

private:
    template <class T>
    static T& Made(engine::GameObject& object, const char* resourcePath) {
        T* screen = object.GetComponent<T>();
        if (screen == nullptr) {
            throw std::logic_error(std::string("the screen template at ") + resourcePath +
                                   " makes no screen of its kind");
        }
        return *screen;
    }
    static engine::GameObject& Instantiate(const char* resourcePath, engine::GameObject* parent);
    static engine::GameObject& Instantiate(engine::Engine& engine, const char* resourcePath,
                                           engine::GameObject* parent);

    engine::Subscription outEnd_;
    std::vector<engine::Subscription> clicks_;
    bool leaving_ = false;
    bool closed_ = false;
};
