#include "platform/sdl/ScratchBlocks.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <tuple>
#include <utility>

namespace {

struct Kept {
    void* block = nullptr;
    size_t bytes = 0;
    // When it was kept: the oldest goes first when there is no room.
    uint64_t order = 0;
    // Freed (again) since the last Trim, which lets go of the blocks that were not.
    bool freedSinceTrim = false;
};

struct Store {
    std::mutex mutex;
    std::array<Kept, 8> kept{};
    size_t bytes = 0;
    uint64_t keptSoFar = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

// A kept block at least `bytes` long and at most an eighth longer, taken out of the store.
void* TakeKept(size_t bytes) {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    for (Kept& kept : store.kept) {
        if (kept.block != nullptr && kept.bytes >= bytes &&
            kept.bytes - bytes <= bytes / 8 + 8192) {
            store.bytes -= kept.bytes;
            return std::exchange(kept.block, nullptr);
        }
    }
    return nullptr;
}

// Large blocks are made an eighth of an octave at a time, so that a temporary surface a
// little larger than the last one (a zoom's next frame) still fits the kept block.
size_t Rounded(size_t bytes) {
    if (bytes < ScratchBlocks::minimumBytes) {
        return bytes;
    }
    double step = std::exp2(std::ceil(std::log2(static_cast<double>(bytes)) * 8.0) / 8.0);
    return std::max(bytes, static_cast<size_t>(step));
}

void* Allocate(size_t bytes) {
    if (bytes >= ScratchBlocks::minimumBytes) {
        if (void* block = TakeKept(bytes)) {
            return block;
        }
    }
    return std::malloc(Rounded(bytes));
}

void* AllocateZeroed(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) {
        return nullptr;
    }
    size_t bytes = count * size;
    if (bytes >= ScratchBlocks::minimumBytes) {
        if (void* block = TakeKept(bytes)) {
            std::memset(block, 0, bytes);
            return block;
        }
        return std::calloc(1, Rounded(bytes));
    }
    return std::calloc(count, size);
}

void* Reallocate(void* block, size_t bytes) {
    return std::realloc(block, bytes);
}

void Free(void* block) {
    if (block == nullptr) {
        return;
    }
    size_t bytes = malloc_usable_size(block);
    if (bytes < ScratchBlocks::minimumBytes || bytes > ScratchBlocks::keptBytes) {
        std::free(block);
        return;
    }
    Store& store = TheStore();
    std::unique_lock<std::mutex> lock(store.mutex);
    // Room is made by letting the oldest kept blocks go.
    std::array<void*, std::tuple_size_v<decltype(Store::kept)>> going{};
    size_t gone = 0;
    Kept* slot = nullptr;
    for (;;) {
        slot = nullptr;
        Kept* oldest = nullptr;
        for (Kept& kept : store.kept) {
            if (kept.block == nullptr) {
                slot = slot != nullptr ? slot : &kept;
            } else if (oldest == nullptr || kept.order < oldest->order) {
                oldest = &kept;
            }
        }
        if (slot != nullptr && store.bytes + bytes <= ScratchBlocks::keptBytes) {
            break;
        }
        going[gone++] = std::exchange(oldest->block, nullptr);
        store.bytes -= oldest->bytes;
    }
    *slot = {block, bytes, ++store.keptSoFar, true};
    store.bytes += bytes;
    lock.unlock();
    for (size_t i = 0; i < gone; ++i) {
        std::free(going[i]);
    }
}

}  // namespace

void ScratchBlocks::Install() {
    static std::once_flag once;
    std::call_once(once,
                   [] { SDL_SetMemoryFunctions(Allocate, AllocateZeroed, Reallocate, Free); });
}

void ScratchBlocks::Trim() {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    for (Kept& kept : store.kept) {
        if (kept.block != nullptr && !std::exchange(kept.freedSinceTrim, false)) {
            std::free(std::exchange(kept.block, nullptr));
            store.bytes -= kept.bytes;
        }
    }
}

size_t ScratchBlocks::KeptBytes() {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    return store.bytes;
}

void ScratchBlocks::Clear() {
    Trim();
    Trim();
}
