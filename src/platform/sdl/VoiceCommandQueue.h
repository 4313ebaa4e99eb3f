#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

// What the game's thread tells the sound thread about one voice of the mix.
struct VoiceCommand {
    enum class Kind : uint8_t { Start, Change, Pause, Stop };

    Kind kind = Kind::Stop;
    uint8_t slot = 0;
    bool loop = false;
    bool paused = false;
    // Start: which use of the slot this is, so the sound thread's report of a voice's end
    // is never taken for a later voice of the same slot.
    uint32_t generation = 0;
    // Start: the clip's interleaved 16-bit stereo frames, and the frame to start at.
    const int16_t* samples = nullptr;
    uint32_t frames = 0;
    uint32_t position = 0;
    // Start and Change: the voice's volume times its channel's.
    float gain = 1.0f;
    // Start: when the game asked for it (steady clock, nanoseconds), for the latency figure.
    int64_t requestedAt = 0;
};

// A fixed ring of commands from one producer (the game's thread) to one consumer (the sound
// thread) that neither side ever waits on or allocates for: a full ring refuses the command.
class VoiceCommandQueue {
public:
    static constexpr size_t capacity = 1024;

    // Game thread. False when the ring is full.
    bool Push(const VoiceCommand& command);
    // Sound thread. False when the ring is empty.
    bool Pop(VoiceCommand& command);

private:
    std::array<VoiceCommand, capacity> ring_{};
    std::atomic<size_t> head_{0};  // next to pop
    std::atomic<size_t> tail_{0};  // next to push
};
