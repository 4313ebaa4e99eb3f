#pragma once

#include "common/GameServices.h"

namespace engine {
class Engine;
}

// The objects that live for the whole run, made the way the first scene makes them: the
// error manager (first, so that it hears what the others log), the game manager with the
// mission controller on its object, the music controller, the rewarded-video manager with
// the app's mediator, the analytics manager (whose start-up reports the launch), the
// review controller and, in development builds, the frame statistics overlay. Each survives
// every scene change; one made again later (on a return to "MainMenu") removes itself, so
// calling this on every load of the menu keeps exactly one of each.
class LongLivedManagers {
public:
    static void Create(engine::Engine& engine, const GameServices& services);
};
