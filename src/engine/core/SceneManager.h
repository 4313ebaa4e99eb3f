#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Events.h"

namespace engine {

class Engine;

// Scenes are builders registered by name with a build index. Loading is asynchronous:
// it is carried out at the end of the frame, replacing every object not marked to
// survive, then `OnSceneLoaded` is raised with the scene's name. `OnSceneBuilding` comes
// between: the old scene's objects are gone and the new scene's builder is about to run.
class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    void Register(std::string name, int buildIndex, Builder builder);
    bool HasScene(std::string_view name) const;
    // Returns false (and loads nothing) for an unknown scene.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneBuildIndex() const { return activeIndex_; }
    bool loadPending() const { return pending_.has_value(); }
    Events<const std::string&>& OnSceneLoaded() { return onSceneLoaded_; }
    Events<const std::string&>& OnSceneBuilding() { return onSceneBuilding_; }

    // Carries out a pending load; called by the engine at the end of a frame.
    void CarryOutPendingLoad(Engine& engine);

private:
    struct Entry {
        std::string name;
        int buildIndex;
        Builder builder;
    };
    const Entry* Find(std::string_view name) const;

    std::vector<Entry> scenes_;
    std::optional<size_t> pending_;
    std::string activeName_;
    int activeIndex_ = -1;
    Events<const std::string&> onSceneLoaded_;
    Events<const std::string&> onSceneBuilding_;
};

}  // namespace engine
