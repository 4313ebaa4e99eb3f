#pragma once

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

// The developer's clear control: the next frame starts the game as a fresh install would.
//
// ClearAllData deletes every value of the settings store (the player record, the tutorial
// and gacha flags, the review record, the volume settings), starts a new player record and
// a new analytics user record, and loads the current scene again. The long-lived objects
// that keep stored values in memory (the game manager with its mission controller and
// flags, the review controller) go with the old scene, so the reloaded scene makes them
// afresh from the empty store, exactly as on a first start. The analytics and
// rewarded-video managers, the error manager and the developer tools stay for the run.
class DevManager {
public:
    static void ClearAllData(engine::Engine& engine, engine::SettingsStore& settings);
};
