#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/sdl/VoiceCommandQueue.h"

// The sound thread's half of the desktop sound output: a fixed set of voices, each playing
// a decoded clip (16-bit stereo) from any frame, once or looping, at a gain, summed into
// the device's buffer. The game's thread drives it only through the command queue, so
// neither thread ever waits for the other. Gain changes glide over one buffer, a stopped
// voice fades out over one, and every voice fades in over its first 64 frames (1.5 ms),
// so that none of them clicks. The sum is taken down by `masterGain`, leaving room for a
// chime over a stop over the music, and what still comes near full scale is bent softly
// under it rather than clipped.
class VoiceMixer {
public:
    static constexpr int maxVoices = 32;
    static constexpr float masterGain = 0.7f;
    // Share of full scale above which the sum is bent under it.
    static constexpr float knee = 0.75f;

    VoiceCommandQueue& commands() { return commands_; }

    // Sound thread: fills `frames` stereo frames of `out` (overwriting it).
    void Mix(int16_t* out, int frames);

    // Game thread: the generation of the last voice of `slot` that played to its end (a
    // non-looping voice reaching its clip's end), or 0.
    uint32_t FinishedGeneration(int slot) const {
        return finished_[static_cast<size_t>(slot)].load(std::memory_order_acquire);
    }
    // Game thread, for the latency figure: the generation of the last voice of `slot` that
    // has been mixed, and how long (nanoseconds) it waited from its request to its first
    // mixed buffer.
    uint32_t MixedGeneration(int slot) const {
        return mixedGeneration_[static_cast<size_t>(slot)].load(std::memory_order_acquire);
    }
    int64_t WaitedNanos(int slot) const {
        return waited_[static_cast<size_t>(slot)].load(std::memory_order_relaxed);
    }

private:
    struct Voice {
        const int16_t* samples = nullptr;
        uint32_t frames = 0;
        uint32_t position = 0;
        uint32_t generation = 0;
        float gain = 0.0f;
        // The gain the last buffer ended at; the next one glides from there.
        float appliedGain = 0.0f;
        int64_t requestedAt = 0;
        bool active = false;
        bool loop = false;
        bool paused = false;
        bool stopping = false;
        bool mixed = false;
        // Frames of the fade-in still to play.
        int fadeIn = 0;
    };
    static constexpr int chunkFrames = 1024;
    static constexpr int fadeInFrames = 64;

    void Apply(const VoiceCommand& command);
    void MixVoice(Voice& voice, int slot, float* into, int frames);

    VoiceCommandQueue commands_;
    std::array<Voice, maxVoices> voices_{};
    std::array<std::atomic<uint32_t>, maxVoices> finished_{};
    std::array<std::atomic<uint32_t>, maxVoices> mixedGeneration_{};
    std::array<std::atomic<int64_t>, maxVoices> waited_{};
    std::array<float, chunkFrames * 2> sum_{};
};
