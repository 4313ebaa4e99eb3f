#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/tweens/TweenHandle.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The black cover of scene changes, on a canvas of its own over everything else of its
// scene. A scene comes in from black (`fadeInTime`); leaving it, the front end first covers
// the screen (FadeToScene: the cover's colour goes to black over the given seconds, 0.5 by
// default) and then asks the game manager for the next scene. On the way out the cover
// takes every press, so nothing is pressed twice; coming in, it lets them through.
//
// Scenes are built at the end of the frame the change is asked in, after that frame has
// been drawn: the loading spinner opened on the black cover in that frame is what stays on
// the screen for as long as the next scene takes to build, and nothing shows of it when the
// build is quick. The covers run on real time, so a paused match leaves the same way.
//
// One per scene, published as Instance while it lives.
class SceneFader : public engine::Component {
public:
    // The scene's fader, or null in a scene without one.
    static SceneFader* Instance();

    // The full-screen cover, and the element the loading spinner opens under.
    engine::Image* fadeImage = nullptr;
    engine::GameObject* spinnerParent = nullptr;
    float fadeInTime = 0.3f;

    // Covers the screen, then changes to `scene`. A second call while leaving does nothing.
    void FadeToScene(std::string_view scene, float duration = defaultFadeTime);
    // Whether the cover is going to black for a scene change.
    bool leaving() const { return leaving_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static constexpr float defaultFadeTime = 0.5f;

private:
    void ChangeScene();

    std::string scene_;
    engine::TweenHandle fade_;
    bool leaving_ = false;
    bool duplicate_ = false;
};
