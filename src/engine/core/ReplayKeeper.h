#pragma once

#include <filesystem>

#include "engine/core/Result.h"

namespace engine {

// Keeps the last minutes of play so that they can be played again exactly as the player saw
// them (a development build's, on the platforms that record play). The developer panel asks
// it to save them; a run that stops on an exception saves them beside its crash report.
class ReplayKeeper {
public:
    virtual ~ReplayKeeper() = default;

    // Seconds of play a save would hold now; 0 while nothing can be saved.
    virtual double KeptSeconds() const = 0;
    // Writes the kept play as a replay file into the data folder; the file, or one line
    // saying why not.
    virtual Result<std::filesystem::path> SaveRecent() = 0;
};

}  // namespace engine
