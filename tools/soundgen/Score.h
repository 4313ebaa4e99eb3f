#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

// A piece of music as written in its JSON file under assets/Audio/Music/: tempo, meter,
// swing and reverb, and one line of notes per instrument (General MIDI programs, or a drum
// kit). Every track spans the whole piece, which loops. A clip can also play another
// clip's score at another tempo ("score" and "tempo"), which keeps every note at the same
// share of the piece. docs/audio.md describes the note text.
struct Score {
    struct Note {
        // Beats from the piece's start, straight (before swing).
        double start = 0.0;
        double beats = 1.0;
        int key = 60;
        int velocity = 80;
    };

    struct Track {
        std::string name;
        // A General MIDI program, or the drum kit's program when `drums`.
        int program = 0;
        bool drums = false;
        int volume = 100;
        // -64 (left) to 63 (right).
        int pan = 0;
        int reverb = 40;
        // The share of each note's length that it sounds.
        double gate = 0.9;
        std::vector<Note> notes;
    };

    double length = 0.0;
    double tempo = 120.0;
    int meter = 4;
    // The share of a beat that its first eighth takes: 0.5 is straight, 0.67 a triplet feel.
    double swing = 0.5;
    // The level the piece is brought to, as RMS in dB below full scale.
    double loudness = -20.0;
    double reverbRoom = 0.4;
    double reverbDamp = 0.4;
    double reverbWidth = 0.8;
    double reverbLevel = 0.5;
    std::vector<Track> tracks;

    double Beats() const;
    // Seconds from the start to a straight beat position, with the swing applied.
    double SecondsAt(double beat) const;

    // Reads a score. `source` names the file in errors; a clip that plays another clip's
    // score names it by resource path, read from `assetsRoot`.
    static engine::Result<Score> FromJson(std::string_view text, std::string_view source,
                                          const std::filesystem::path& assetsRoot);
};
