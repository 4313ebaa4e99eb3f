#pragma once

#include "frontend/Popup.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The loading spinner: one clockwise turn of `loadingImage` a second, on real time, for as
// long as it is open. At most one is open at a time; it closes when the application is
// paused, and goes with its scene.
class LoadingPopup : public Popup {
public:
    static constexpr const char* resourcePath = "Popups/LoadingPopup";

    // Opens the spinner under `parent` unless one is open already, starts it and returns it.
    static LoadingPopup& GetInstance(engine::GameObject& parent);
    // The open spinner, or null.
    static LoadingPopup* Current();

    engine::Image* loadingImage = nullptr;

    void OnApplicationPause(bool paused) override;

protected:
    void OnClose() override;
    // Seconds a turn takes.
    static constexpr float turnTime = 1.0f;

private:
    void StartSpin();
};
