#pragma once

#include <memory>

namespace engine {
class Engine;
}

// A token that lives exactly as long as one engine, for class-wide state that must belong
// to one run and start afresh with the next engine (two engines in a row at the same
// address get different tokens). The engine's log outlives every object of the engine and
// goes with it, so the token is carried by a log subscription that does nothing.
class EngineLifetime {
public:
    // The token of `engine`: the same one for every call while the engine lives.
    static std::shared_ptr<const void> Of(engine::Engine& engine);
};
