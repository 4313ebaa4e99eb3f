/*
 * Renders an EffectPatch to mono samples. Render sizes one buffer, has AddVoice add each voice
 * into it, runs AddEcho over the sum, and only then cuts the loop or fades the end and sets the
 * level. Within a voice each sample goes from pitch to oscillator to the optional filter to the
 * envelope; the phases, filter state and noise state are locals of AddVoice, so voices share only
 * the output buffer. The echo has to run while a loop's first pass is still in the buffer, and the
 * peak is measured last because the steps before it change the level.
 */
#include "EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr float twoPi = 6.28318531f;
constexpr float fs = static_cast<float>(PcmBuffer::sampleRate);
// A looping clip's seam is crossfaded over this long.
constexpr float seamSeconds = 0.05f;
// The last moments of a one-shot fade out, so it never ends on a click.
constexpr float tailFadeSeconds = 0.005f;

// Seeded noise that is the same on every machine.
class Noise {
public:
    // Seed 0 starts from state 1; an xorshift state of 0 would stay 0 for ever.
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// The correction that takes the corner off a jump of a naive wave (polyBLEP), where `t` is
// the phase (0 to 1) and `dt` the phase step of one sample.
float Blep(float t, float dt) {
    // Just after the jump the correction goes from -1 at t = 0 to 0 at t = dt; just before it,
    // from 0 up to 1. A saw therefore meets itself at the wrap: 1 - 1 = 0 on one side, -1 + 1 = 0
    // on the other.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Also folds negative phases, which frequency modulation can produce: -0.25 becomes 0.75.
float Wrap(float phase) {
    return phase - std::floor(phase);
}

float Oscillator(EffectPatch::Wave wave, float phase, float dt, float pulseWidth, Noise& noise) {
    switch (wave) {
        case EffectPatch::Wave::Sine:
            return std::sin(twoPi * phase);
        case EffectPatch::Wave::Triangle:
            return 1.0f - 4.0f * std::abs(phase - 0.5f);
        case EffectPatch::Wave::Saw:
            return 2.0f * phase - 1.0f - Blep(phase, dt);
        case EffectPatch::Wave::Square: {
            float value = phase < pulseWidth ? 1.0f : -1.0f;
            // The rise at phase 0 is corrected by adding, the fall at `pulseWidth` by subtracting,
            // with the phase shifted so that the fall lies at 0.
            return value + Blep(phase, dt) - Blep(Wrap(phase - pulseWidth + 1.0f), dt);
        }
        case EffectPatch::Wave::Noise:
            return noise.Next();
    }
    return 0.0f;
}

// Level of the ADSR envelope `t` seconds after the note's start.
float Envelope(const EffectPatch::Voice& voice, float t) {
    // The release reuses this, so a note let go in mid-attack fades from the level it had reached.
    // The strict comparisons skip the divisions when attack or decay is 0.
    auto held = [&voice](float s) {
        if (s < voice.attack) {
            return s / voice.attack;
        }
        s -= voice.attack;
        if (s < voice.decay) {
            // With decay 0.05 and sustain 0.7, 0.025 s into the decay `left` is 0.5 and the level
            // 0.7 + 0.3 * 0.125 = 0.7375.
            float left = 1.0f - s / voice.decay;
            return voice.sustain + (1.0f - voice.sustain) * left * left * left;
        }
        return voice.sustain;
    };
    if (t < voice.hold) {
        return held(t);
    }
    float s = t - voice.hold;
    if (s >= voice.release) {
        return 0.0f;
    }
    float left = 1.0f - s / voice.release;
    return held(voice.hold) * left * left * left;
}

// From `from` towards `to`, exponentially, reaching it after `time`.
float Sweep(float from, float to, float time, float t) {
    if (time <= 0.0f || t >= time) {
        return to;
    }
    // Equal times give equal ratios: from 800 to 200 Hz, halfway is 400 Hz, not 500. `from` must
    // not be 0.
    return from * std::pow(to / from, t / time);
}

// A resonant two-pole low-pass (state-variable, trapezoidal).
class LowPass {
public:
    float Process(float input, float cutoff, float resonance) {
        // The cutoff is held to 0.45 of the sample rate because the tangent grows without bound
        // towards half of it.
        float g = std::tan(3.14159265f * std::min(cutoff, 0.45f * fs) / fs);
        // Damping: resonance 0 gives 2, which has no peak, and 1 gives 0.05, a sharp one.
        float k = 2.0f - 1.95f * resonance;
        float a1 = 1.0f / (1.0f + g * (g + k));
        float v3 = input - ic2_;
        float v1 = a1 * ic1_ + g * a1 * v3;
        float v2 = ic2_ + g * v1;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        return v2;
    }

private:
    float ic1_ = 0.0f;
    float ic2_ = 0.0f;
};

void AddVoice(const EffectPatch::Voice& voice, float startSeconds, uint32_t seed,
              std::vector<float>& out) {
    Noise noise(seed);
    LowPass filter;
    float gain = PcmBuffer::FromDecibels(voice.gain);
    size_t start = static_cast<size_t>(std::lround(startSeconds * fs));
    size_t count = static_cast<size_t>(std::ceil((voice.hold + voice.release) * fs));
    float phase = 0.0f;
    float modPhase = 0.0f;
    float noteLength = std::max(voice.hold + voice.release, 1e-3f);
    for (size_t i = 0; i < count && start + i < out.size(); ++i) {
        float t = static_cast<float>(i) / fs;
        float frequency = voice.slideTo ? Sweep(voice.frequency, *voice.slideTo, voice.slideTime, t)
                                        : voice.frequency;
        if (voice.vibratoCents > 0.0f) {
            frequency *= std::pow(
                2.0f, voice.vibratoCents / 1200.0f * std::sin(twoPi * voice.vibratoRate * t));
        }
        // Capped at half a cycle per sample, the highest pitch the sample rate can carry.
        float dt = std::min(frequency / fs, 0.5f);
        float readPhase = phase;
        if (voice.fmIndex > 0.0f || voice.fmIndexEnd > 0.0f) {
            float index = voice.fmIndex + (voice.fmIndexEnd - voice.fmIndex) * (t / noteLength);
            // The index is in radians and the phase in cycles, hence the division. `phase` itself
            // stays unmodulated, so the modulation does not build up in the pitch.
            readPhase = Wrap(phase + index * std::sin(twoPi * modPhase) / twoPi);
            modPhase = Wrap(modPhase + dt * voice.fmRatio);
        }
        float sample = Oscillator(voice.wave, readPhase, dt, voice.pulseWidth, noise);
        if (voice.lowpassFrom > 0.0f) {
            sample = filter.Process(sample,
                                    Sweep(voice.lowpassFrom, voice.lowpassTo, voice.lowpassTime, t),
                                    voice.resonance);
        }
        float level = Envelope(voice, t) * gain;
        if (voice.tremoloDepth > 0.0f) {
            level *=
                1.0f - voice.tremoloDepth * (0.5f + 0.5f * std::sin(twoPi * voice.tremoloRate * t));
        }
        out[start + i] += sample * level;
        // The phase is accumulated rather than computed from `t`, so a changing frequency bends
        // the pitch without a jump in the wave.
        phase = Wrap(phase + dt);
    }
}

void AddEcho(const EffectPatch& patch, std::vector<float>& samples) {
    if (patch.echoMix <= 0.0f) {
        return;
    }
    // At least one sample, since a delay of 0 would make each wet sample read itself.
    size_t delay = std::max<size_t>(1, static_cast<size_t>(std::lround(patch.echoTime * fs)));
    std::vector<float> wet(samples.size(), 0.0f);
    for (size_t i = delay; i < samples.size(); ++i) {
        // Feeding back the wet signal makes the repeats: a mix of 0.5 and feedback of 0.4 give
        // echoes at 0.5, 0.2 and 0.08.
        wet[i] = samples[i - delay] + patch.echoFeedback * wet[i - delay];
    }
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] += patch.echoMix * wet[i];
    }
}

}  // namespace

PcmBuffer EffectSynth::Render(const EffectPatch& patch) {
    size_t loopFrames = static_cast<size_t>(std::lround(patch.length * fs));
    size_t seamFrames = static_cast<size_t>(std::lround(seamSeconds * fs));
    // A loop plays twice, and a little of a third time for the seam; only the second pass
    // is kept.
    int passes = patch.loop ? 3 : 1;
    size_t total = patch.loop ? 2 * loopFrames + seamFrames : loopFrames;
    PcmBuffer pcm(1, total);
    std::vector<float>& samples = pcm.samples();
    uint32_t seed = patch.seed;
    for (int pass = 0; pass < passes; ++pass) {
        for (const EffectPatch::Voice& voice : patch.voices) {
            // `seed++` runs on across passes, so a noise voice differs from one pass to the next.
            AddVoice(voice, voice.at + patch.length * static_cast<float>(pass), seed++, samples);
        }
    }
    AddEcho(patch, samples);
    if (patch.loop) {
        // For a 2 s loop, 178605 frames become 90405 here, and the fold uses the last 2205 to
        // leave 88200.
        pcm.DropFront(loopFrames);
        pcm.FoldLoopSeam(loopFrames);
    } else {
        size_t fade = std::min(loopFrames, static_cast<size_t>(tailFadeSeconds * fs));
        for (size_t i = 0; i < fade; ++i) {
            samples[loopFrames - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
    }
    float peak = pcm.Peak();
    // A silent clip is left alone, as its peak of 0 cannot be divided by.
    if (peak > 0.0f) {
        pcm.Scale(PcmBuffer::FromDecibels(patch.peak) / peak);
    }
    return pcm;
}
