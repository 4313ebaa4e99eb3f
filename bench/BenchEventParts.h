#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/resources/Resources.h"
#include "records/TuningRecords.h"
#include "scenes/SceneContent.h"

class BenchMatch;

// The hotel events, the boosters and the special guests' animations, built into every match
// of a benchmark the way the event tests build them: their templates registered and their
// scene parts added whenever the "Gameplay" scene loads (adding them twice changes nothing).
//
// Declare it before the BenchMatch it is added to: the pictures and records it keeps must
// outlive the match's objects.
class BenchEventParts {
public:
    BenchEventParts() = default;
    BenchEventParts(const BenchEventParts&) = delete;
    BenchEventParts& operator=(const BenchEventParts&) = delete;

    // Adds them to the match that has just booted (before its first frame) and to every
    // later one; on a broken asset returns one line naming it and adds nothing.
    std::optional<std::string> AddTo(BenchMatch& match);

private:
    std::unique_ptr<engine::Resources> resources_;
    std::optional<SceneContent> content_;
    std::optional<TuningRecords> records_;
    engine::Subscription sceneLoaded_;
};
