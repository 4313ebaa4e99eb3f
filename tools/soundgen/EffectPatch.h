#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

// The parameters of one sound effect, as written in its JSON file under assets/Audio/:
// a few voices (an oscillator each, with its envelope, pitch slide, vibrato, frequency
// modulation and a swept low-pass), an optional echo, the clip's length and its peak level.
// docs/audio.md describes the members.
struct EffectPatch {
    enum class Wave { Sine, Triangle, Square, Saw, Noise };

    struct Voice {
        Wave wave = Wave::Sine;
        // Seconds from the clip's start to the note's start, and how long it is held before
        // its release.
        float at = 0.0f;
        float hold = 0.1f;
        // Hertz at the start; a slide glides (exponentially) to `slideTo` over `slideTime`.
        float frequency = 440.0f;
        std::optional<float> slideTo;
        float slideTime = 0.0f;
        float attack = 0.005f;
        float decay = 0.05f;
        float sustain = 0.7f;
        float release = 0.1f;
        // Decibels.
        float gain = 0.0f;
        // Square waves only: the share of the cycle spent high.
        float pulseWidth = 0.5f;
        // Vibrato in hertz and cents; tremolo in hertz and share of the level.
        float vibratoRate = 0.0f;
        float vibratoCents = 0.0f;
        float tremoloRate = 0.0f;
        float tremoloDepth = 0.0f;
        // A sine modulator at `fmRatio` x the frequency; its index decays to `fmIndexEnd`
        // over the note (bells, chimes, metal).
        float fmRatio = 0.0f;
        float fmIndex = 0.0f;
        float fmIndexEnd = 0.0f;
        // A resonant low-pass whose cutoff sweeps (exponentially) over `lowpassTime`; none
        // when `lowpassFrom` is 0.
        float lowpassFrom = 0.0f;
        float lowpassTo = 0.0f;
        float lowpassTime = 0.0f;
        float resonance = 0.0f;
    };

    float length = 0.0f;
    bool loop = false;
    // The peak the clip is brought to, in dB below full scale.
    float peak = -3.0f;
    std::vector<Voice> voices;
    float echoTime = 0.0f;
    float echoFeedback = 0.0f;
    float echoMix = 0.0f;
    // Seeds the noise, so each clip's noise is its own and the same on every render.
    unsigned seed = 1;

    // `source` names the file in errors.
    static engine::Result<EffectPatch> FromJson(std::string_view text, std::string_view source);
};
