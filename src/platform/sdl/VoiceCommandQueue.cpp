/*
 * Passes commands through the ring with each index stored by one side only; its release store, met
 * by the other side's acquire load, publishes the slot's contents or frees it for reuse.
 */
#include "platform/sdl/VoiceCommandQueue.h"

bool VoiceCommandQueue::Push(const VoiceCommand& command) {
    size_t tail = tail_.load(std::memory_order_relaxed);
    size_t next = (tail + 1) % capacity;
    // One slot stays unused, as equal indices mean empty: 1023 commands fill the ring.
    if (next == head_.load(std::memory_order_acquire)) {
        return false;
    }
    ring_[tail] = command;
    tail_.store(next, std::memory_order_release);
    return true;
}

bool VoiceCommandQueue::Pop(VoiceCommand& command) {
    size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) {
        return false;
    }
    command = ring_[head];
    head_.store((head + 1) % capacity, std::memory_order_release);
    return true;
}
