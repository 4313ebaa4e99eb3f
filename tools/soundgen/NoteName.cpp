/*
 * Converts note names to MIDI keys and keys to equal-tempered frequencies, with A4 (key 69) as the
 * reference.
 */
#include "NoteName.h"

#include <cmath>

std::optional<int> NoteName::Key(std::string_view name) {
    static constexpr int letterSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return std::nullopt;
    }
    int key = letterSteps[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') {
        ++key;
        ++at;
    } else if (name[at] == 'b') {
        --key;
        ++at;
    }
    bool negative = at < name.size() && name[at] == '-';
    if (negative) {
        ++at;
    }
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') {
        return std::nullopt;
    }
    int octave = (name[at] - '0') * (negative ? -1 : 1);
    // Octave -1 starts at key 0, so "A4" is 5 * 12 + 9 = 69 and "Cb4" is 59. "Cb-1" and "G#9" fall
    // just outside 0 to 127.
    int midi = (octave + 1) * 12 + key;
    if (midi < 0 || midi > 127) {
        return std::nullopt;
    }
    return midi;
}

float NoteName::Frequency(int key) {
    return 440.0f * std::pow(2.0f, static_cast<float>(key - 69) / 12.0f);
}
