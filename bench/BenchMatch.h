#pragma once

#include <memory>
#include <optional>
#include <string>

#include "audio/GameSounds.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "platform/desktop/LoggedAdvertising.h"
#include "records/TuningRecords.h"
#include "scenes/SceneContent.h"

// A headless game for the match benchmarks, booted as `bellhop --headless --scene Gameplay`
// boots (assets, records, an in-memory settings store, the scenes), with drawing off.
// StepAndReplay() closes a new match's first screens (the tip and the pre-match missions),
// as their buttons would, and starts a new match whenever the last one has gone back to the
// main menu, as the play button would, so a benchmark can run for as long as it likes.
class BenchMatch {
public:
    // Boots and loads the match; a normal one unless `tutorial`, silent unless `withSound`
    // (the game's sounds loaded, as the app loads them). `error` names what failed.
    static std::unique_ptr<BenchMatch> Boot(uint32_t seed, bool tutorial, std::string& error,
                                            bool withSound = false, const char* scene = "Gameplay");
    BenchMatch() = default;

    engine::Engine& engine() { return *engine_; }
    engine::SettingsStore& settings() { return *settings_; }
    // Null for a silent match.
    const GameSounds* sounds() const { return sounds_.get(); }
    // One frame, then a new match's first screens closed, or a new match if the game is back
    // in the main menu.
    void StepAndReplay();
    int matchesStarted() const { return matchesStarted_; }

private:
    // Declared before the engine: they outlive its objects.
    std::unique_ptr<engine::Resources> resources_;
    std::optional<SceneContent> content_;
    std::optional<TuningRecords> records_;
    std::unique_ptr<GameSounds> sounds_;
    std::unique_ptr<engine::SettingsStore> settings_;
    std::unique_ptr<LoggedAdvertising> advertising_;
    std::unique_ptr<engine::Engine> engine_;
    int matchesStarted_ = 0;
};
