#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Result.h"
#include "scenes/GameplayLayout.h"
#include "scenes/ScreenLayouts.h"
#include "scenes/TemplateLayouts.h"

namespace engine {
class Resources;
}  // namespace engine

// Everything the scenes, the screens and the object templates are built from, read from
// assets/ once at start-up: the match's layout (layouts/Gameplay.json), each screen's layout
// (ScreenLayouts) and the templates' (TemplateLayouts), with every picture and animator
// definition they name. A fault in any of them stops the loading with one line naming the
// file and the member.
//
// The pictures belong to the Resources they were loaded with, which must outlive this; the
// scenes' objects refer to the animator definitions here, so this must outlive the engine's
// objects too.
class SceneContent {
public:
    static constexpr std::string_view gameplayLayoutPath = "layouts/Gameplay";

    static engine::Result<SceneContent> Load(engine::Resources& resources);

    SceneContent(SceneContent&&) noexcept;
    SceneContent& operator=(SceneContent&&) noexcept;
    ~SceneContent();

    const GameplayLayout& Gameplay() const { return gameplay_; }
    const ScreenLayouts& Screens() const { return screens_; }
    const TemplateLayouts& Templates() const { return templates_; }

private:
    class Loader;

    SceneContent() = default;

    GameplayLayout gameplay_;
    ScreenLayouts screens_;
    TemplateLayouts templates_;
    // Every animator definition the layouts name, by resource path; the layouts point here.
    std::map<std::string, std::unique_ptr<engine::AnimatorController>, std::less<>> animators_;
};
