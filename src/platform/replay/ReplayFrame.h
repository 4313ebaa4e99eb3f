#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Rect.h"

// One frame of a recording of play, as one line of the replay file (docs/replays.md):
//
//     120 dt=0.016712 clock=17 screen=540x960 pause keydown=up pointerdown=270,480.5
//     121 pointerdown=90,200#2
//
// the frame's number, then what it ran on beyond the recording's fixed frame time and a
// clock that stands still: its own frame time, how far the wall clock moved since the last
// frame, a new time-zone offset; what the platform sent since the last frame, in order (a
// new screen size or safe area, the pause notification); and the input events the frame
// applied, in order (a finger's pointer events carry its number after '#'). A frame with nothing of
// that has no line.
struct ReplayFrame {
    enum class NoticeKind { ScreenSize, SafeArea, Pause, Resume };
    struct Notice {
        NoticeKind kind = NoticeKind::Pause;
        // ScreenSize.
        int width = 0;
        int height = 0;
        // SafeArea.
        engine::Rect area;
        bool operator==(const Notice&) const = default;
    };

    // Screens and pointer positions a line may hold: more than any display has, few enough
    // that nothing overflows.
    static constexpr int maxScreenSide = 65536;
    static constexpr float maxCoordinate = 1.0e6f;
    // Pointer numbers: the mouse's 0, a finger's what the platform gave it.
    static constexpr int64_t maxPointer = 2147483647;

    int64_t index = 0;
    // None: the recording's fixed frame time.
    std::optional<double> frameTime;
    // Milliseconds the wall clock moved since the last frame's reading.
    int64_t clockAdvance = 0;
    // The time zone's new offset in seconds, when it changed.
    std::optional<int64_t> zoneOffset;
    std::vector<Notice> notices;
    std::vector<engine::Input::Event> events;

    bool operator==(const ReplayFrame&) const = default;

    // Empties the frame for `index`, keeping the room its lists have.
    void Clear(int64_t frameIndex);
    // True when the frame needs no line.
    bool Empty() const;
    // Appends the frame's line, with its line break.
    void AppendLine(std::string& out) const;
    // Reads a line (without its line break) into `frame`; none, or what is wrong with it.
    static std::optional<std::string> Parse(std::string_view line, ReplayFrame& frame);

    static std::string_view KeyName(engine::Key key);
    static std::optional<engine::Key> KeyNamed(std::string_view name);
};
