#pragma once

#include <cstddef>

// SDL's memory functions, with a few large freed blocks kept for reuse. SDL's software
// renderer scales a blended copy through temporary surfaces the size of the picture and of
// the copy, made and freed at every copy; with glibc's mmap threshold fixed (SdlContext)
// each was mapped afresh, and its pages faulted in at every copy (two thirds of a window's
// page faults in the opening zoom). Blocks of at least `minimumBytes` freed through SDL are
// kept, up to `keptBytes` in all (the oldest let go first), and handed out again for a
// request they fit closely; `Trim` gives back those not freed again since the last call
// (the renderer calls it once a second). Thread-safe: SDL allocates on its audio thread
// and on the rasterising workers too.
class ScratchBlocks {
public:
    static constexpr size_t minimumBytes = 512 * 1024;
    static constexpr size_t keptBytes = 12 * 1024 * 1024;

    // Hands SDL's allocations to these functions; before SDL_Init, once per process.
    static void Install();
    // Frees the kept blocks that were not freed again since the last call.
    static void Trim();
    // Frees every kept block (SDL is done with them).
    static void Clear();
    // What is kept now, for tests and benchmarks.
    static size_t KeptBytes();
};
