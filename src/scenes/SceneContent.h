#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Result.h"
#include "scenes/GameplayLayout.h"

namespace engine {
class Resources;
class Sprite;
}  // namespace engine

// What the scenes and the object templates are built from, read from assets/ once at
// start-up: the match's layout (layouts/Gameplay.json), every picture the scenes and
// templates draw, and the animator definitions (animators/*.json). A fault in any of them
// stops the loading with one line naming the file and the member.
//
// The pictures belong to the Resources they were loaded with, which must outlive this; the
// scenes' objects refer to the animator definitions here, so this must outlive the engine's
// objects too.
class SceneContent {
public:
    static constexpr std::string_view gameplayLayoutPath = "layouts/Gameplay";
    static constexpr std::string_view guestAnimator = "animators/Guest";
    static constexpr std::string_view sirenAnimator = "animators/Siren";
    static constexpr std::string_view elevatorAnimator = "animators/Elevator";

    static engine::Result<SceneContent> Load(engine::Resources& resources);

    SceneContent(SceneContent&&) noexcept;
    SceneContent& operator=(SceneContent&&) noexcept;
    ~SceneContent();

    const GameplayLayout& Gameplay() const { return gameplay_; }
    // A picture loaded with the content; null for a path it did not load.
    const engine::Sprite* Sprite(std::string_view path) const;
    // An animator definition loaded with the content; null for a path it did not load.
    const engine::AnimatorController* Animator(std::string_view path) const;

    // The pictures the templates and the HUD draw besides those the layout names.
    static const std::vector<std::string_view>& TemplatePictures();

private:
    SceneContent() = default;

    GameplayLayout gameplay_;
    std::map<std::string, const engine::Sprite*, std::less<>> sprites_;
    std::map<std::string, std::unique_ptr<engine::AnimatorController>, std::less<>> animators_;
};
