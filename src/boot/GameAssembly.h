#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "audio/GameSounds.h"
#include "boot/RunReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SettingsBackend.h"
#include "engine/storage/SettingsStore.h"
#include "records/TuningRecords.h"
#include "scenes/SceneContent.h"

class IAdsMediator;
class IAdvertising;

// The game put together for its first frame, the same on every platform: the engine with the
// seed and frame time, the object templates, tuning records and sounds from the assets
// folder, the settings store on the platform's backend, the scenes registered with the platform's
// advertising, and the start scene built. It holds all of it for the whole run, declared so
// that the assets and services outlive the engine and its objects.
//
// A platform makes it (the engine is there at once, so the platform can listen to its log),
// loads it, gives the engine its application facts, and starts it. What only one platform has
// (the desktop's session marker and exception traces, the browser's storage) stays with that
// platform.
class GameAssembly {
public:
    struct Options {
        uint32_t seed = 1;
        float fixedDeltaTime = 1.0f / 60.0f;
        // The assets folder, as engine::Resources reads it.
        std::string assetsRoot;
    };

    // The platform's settings backend, opened with the engine's log; null with one line in
    // `error` saying why (no data folder, storage that cannot be written).
    using SettingsOpener =
        std::function<std::unique_ptr<engine::SettingsBackend>(engine::Log&, std::string& error)>;

    explicit GameAssembly(const Options& options);
    ~GameAssembly();
    GameAssembly(const GameAssembly&) = delete;
    GameAssembly& operator=(const GameAssembly&) = delete;

    engine::Engine& engine() { return *engine_; }
    const engine::Engine& engine() const { return *engine_; }
    uint32_t seed() const { return seed_; }
    // After Load.
    engine::SettingsStore& settings() { return *settings_; }

    // The scene content, the object templates, the tuning records, the sounds and the settings
    // store; one line naming what failed (an unreadable asset or mixer, settings that cannot
    // be opened). A clip that cannot be read is only an error line in the log: it stays
    // silent.
    std::optional<std::string> Load(const SettingsOpener& openSettings);
    // After Load and the application facts: registers the scenes, whose objects get the
    // records, the settings, the sounds, `advertising` and the rewarded-video mediator (both
    // must outlive this; a null mediator never has a video) and, in a development build that
    // has them, the developer panel's simulated videos; and builds `scene` before the first
    // frame. One line when the scene is unknown.
    std::optional<std::string> Start(IAdvertising& advertising, IAdsMediator* adsMediator,
                                     std::string_view scene,
                                     IAdsMediator* simulatedAdsMediator = nullptr);

    // The report of the run so far: `frames` frames of `simSeconds` game time that took
    // `wallSeconds`, with the active scene, the log's error count, the seed and the match.
    RunReport Report(int64_t frames, double simSeconds, double wallSeconds);

private:
    uint32_t seed_;
    std::unique_ptr<engine::Resources> resources_;
    std::optional<SceneContent> content_;
    std::optional<TuningRecords> records_;
    std::unique_ptr<GameSounds> sounds_;
    std::unique_ptr<engine::SettingsStore> settings_;
    std::unique_ptr<engine::Engine> engine_;
};
