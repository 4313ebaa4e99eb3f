/*
 * Keeps the table of scene builders and changes scene in two steps. LoadScene only notes an index
 * in pending_, where a later request replaces an earlier one; CarryOutPendingLoad then clears the
 * old objects and runs the builder between the two events.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"

namespace engine {

void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
    for (Entry& e : scenes_) {
        // A known name is replaced in place, so an index already held in pending_ still means the
        // same scene.
        if (e.name == name) {
            e.buildIndex = buildIndex;
            e.builder = std::move(builder);
            return;
        }
    }
    scenes_.push_back(Entry{std::move(name), buildIndex, std::move(builder)});
}

const SceneManager::Entry* SceneManager::Find(std::string_view name) const {
    for (const Entry& e : scenes_) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}

bool SceneManager::HasScene(std::string_view name) const {
    return Find(name) != nullptr;
}

bool SceneManager::LoadScene(std::string_view name) {
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) {
            pending_ = i;
            return true;
        }
    }
    return false;
}

bool SceneManager::LoadScene(int buildIndex) {
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].buildIndex == buildIndex) {
            pending_ = i;
            return true;
        }
    }
    return false;
}

void SceneManager::CarryOutPendingLoad(Engine& engine) {
    if (!pending_) {
        return;
    }
    const Entry& entry = scenes_[*pending_];
    // Cleared before anything runs, so that a LoadScene made by the builder or a listener stays
    // pending for the next call.
    pending_.reset();
    engine.DestroySceneObjects();
    activeName_ = entry.name;
    activeIndex_ = entry.buildIndex;
    onSceneBuilding_.Raise(activeName_);
    entry.builder(engine);
    onSceneLoaded_.Raise(activeName_);
}

}  // namespace engine
