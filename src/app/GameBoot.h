#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/RunOptions.h"
#include "audio/GameSounds.h"
#include "engine/core/Engine.h"
#include "engine/core/Subscription.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "platform/desktop/LoggedAdvertising.h"
#include "records/TuningRecords.h"
#include "scenes/SceneContent.h"

// The game made ready for its first frame, the same way for a headless run and for the
// window: the engine with the seed and frame time, the object templates, tuning records
// and sounds from assets/, the settings store in the data folder, the desktop advertising, the
// scenes, and the start scene built. Error and exception lines of the engine's log are echoed to
// the error stream while this lives. Holds everything for the whole run, in the order the
// game's objects need: the assets and services outlive the engine.
class GameBoot {
    struct Booted {};

public:
    // Exit code of a run that could not start or finish.
    static constexpr int failed = 1;

    // Null after one line on `err` saying what failed (unreadable assets, no data folder).
    static std::unique_ptr<GameBoot> Start(const RunOptions& options, std::ostream& err);
    GameBoot(Booted, const RunOptions& options, uint32_t seed, std::ostream& err);
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    engine::Engine& engine() { return *engine_; }
    uint32_t seed() const { return seed_; }

    // Writes the report, when the options ask for one, of `frames` frames that ran
    // `simSeconds` of game time; the exit code.
    int Finish(int64_t frames, double simSeconds, std::ostream& err);

private:
    bool Load(std::ostream& err);

    RunOptions options_;
    uint32_t seed_;
    std::chrono::steady_clock::time_point wallStart_;
    std::unique_ptr<engine::Resources> resources_;
    std::optional<SceneContent> content_;
    std::optional<TuningRecords> records_;
    std::unique_ptr<GameSounds> sounds_;
    std::unique_ptr<engine::SettingsStore> settings_;
    std::unique_ptr<LoggedAdvertising> advertising_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Subscription echo_;
};
