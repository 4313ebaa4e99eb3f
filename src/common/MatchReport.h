#pragma once

#include <vector>

#include "common/MatchReportSource.h"

namespace engine {
class Component;
class Engine;
}  // namespace engine

// Where the run report finds the match. The match registers its source when it is set up
// and unregisters it when its scene goes; unregistering keeps the last fields, so a report
// written after the game has left the match still shows that match. Each engine has its
// own board: a new engine starts with no match.
//
// The board also keeps every match of the run that ended (its "gameOver" field true: a full
// floor or a quit), in the order they ended, each with its fields as its scene left them;
// a tutorial that is finished rather than lost is not an ended match.
class MatchReport {
public:
    // `source` belongs to `owner` (the match controller): the board never reads it after
    // the owner's object is gone.
    static void Register(engine::Component& owner, const MatchReportSource& source);
    // Keeps the source's fields as they are now and stops reading it.
    static void Unregister(engine::Component& owner, const MatchReportSource& source);

    // The fields of the registered match, else of the last match, else the fields of no
    // match: "gameOver" false and "fullFloorNumber" 0.
    static std::vector<MatchReportSource::Field> Fields(engine::Engine& engine);
    // The fields of every match that ended, in order: those whose scene has gone, then the
    // registered match when it has ended (its screens still showing).
    static std::vector<std::vector<MatchReportSource::Field>> Matches(engine::Engine& engine);
};
