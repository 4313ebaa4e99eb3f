#pragma once

#include <vector>

#include "engine/core/Subscription.h"
#include "engine/tweens/TweenHandle.h"
#include "frontend/Popup.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

// A tip at the start of a match that is not the tutorial: one of the templates under
// "Popups/LoadingScreens", chosen at random. It comes in as its dark cover fades away and
// stays until its button is pressed (or the back key, or the application is paused); it
// then fades out and is gone. It speaks as it comes and sounds as it goes, through the
// CharacterPopupAudio its builder puts beside it (silent without).
class TipsPopup : public Popup {
public:
    static constexpr const char* resourceFolder = "Popups/LoadingScreens";

    // What a tip says; its template is resourceFolder + "/" + name.
    struct Tip {
        const char* name;
        const char* text;
    };
    static const std::vector<Tip>& Tips();

    // One of the tips, drawn uniformly, opened under `parent`.
    static TipsPopup& GetInstance(engine::GameObject& parent);

    // Closes the tip; may be null for a tip that closes otherwise.
    engine::Button* button = nullptr;
    engine::Image* darkFader = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;

    // Fades the tip out, then removes it.
    void Close();

    engine::Button* ContinueButton() const override;
    bool Back() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    // Seconds of the dark cover's fade as the tip comes, and of the tip's fade as it goes.
    static constexpr float fadeTime = 0.5f;

private:
    engine::Subscription click_;
    engine::TweenHandle fade_;
};
