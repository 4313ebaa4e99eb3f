#pragma once

#include <optional>
#include <string_view>

// Note names as the scores and effects write them: a letter A to G, an optional '#' or
// 'b', and an octave from -1 to 9, with middle C "C4" (MIDI key 60) and "A4" at 440 Hz.
class NoteName {
public:
    // The MIDI key of a name, or none when it is not one.
    static std::optional<int> Key(std::string_view name);
    static float Frequency(int key);
};
