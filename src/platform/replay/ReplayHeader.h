#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/replay/StartState.h"
#include "platform/replay/StartingData.h"

// The head of a replay file (docs/replays.md): the format's version line, the build that made
// it, the run's options that change play, the engine's state at the start (StartState) and
// the saved data the run found (StartingData), each on a line of its own, then "frames".
struct ReplayHeader {
    static constexpr std::string_view magic = "bellhop-replay";
    static constexpr int format = 1;

    // The game's version that recorded it; a replay plays only on the same.
    std::string version;
    uint32_t seed = 0;
    // The run's fixed frame time, which frames without a time of their own step.
    double frameTime = 1.0 / 60.0;
    std::string scene = "MainMenu";
    // Who played: "none" (the person at the device) or the built-in player's way of playing.
    // Its presses are in the frames like a person's; the name tells a reader who made them.
    std::string autoplay = "none";
    bool developmentBuild = false;
    // The simulated phone's cut-outs (--safe-area L,T,R,B), drawn again by a window replay;
    // the safe area itself is in the screen's state and notices.
    std::optional<std::array<int, 4>> safeArea;
    StartState start;
    StartingData data;

    bool operator==(const ReplayHeader&) const = default;

    // Every line of the head, "frames" last.
    void AppendTo(std::string& out) const;

    // The head's lines after the version line, one at a time: `seen` keeps which have been
    // read (start it at 0). What is wrong with the line, or none.
    std::optional<std::string> ReadLine(std::string_view line, uint32_t& seen);
    // What the head still lacks once "frames" is reached, or none.
    static std::optional<std::string> Missing(uint32_t seen);
};
