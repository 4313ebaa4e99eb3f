#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

#include "engine/core/Log.h"

struct SDL_Surface;

// Rasterised pictures kept on disk between runs, so that a start shows its first frame
// without rasterising every picture again. An entry is known by the picture's content (a
// hash of its SVG text) and the size it was rasterised at, and holds the pixels in the
// layout the software renderer draws (ARGB8888) with a header naming the rasteriser's
// version and a checksum of the pixels. An entry that is damaged, cut short or made by
// another rasteriser is removed and the picture rasterised again: it is never shown.
//
// Everything lives in one folder under names made here from hex digits and numbers, so no
// path leaves it. A folder that cannot be made or written is one warning in the log and a
// cache that keeps nothing; the game runs the same without it. The folder is kept under
// `budgetBytes`, the entries used longest ago removed first when a cache opens.
//
// Load and Store may be called from more than one thread.
class RasterCache {
public:
    static constexpr uint64_t budgetBytes = 96ull << 20;
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const;
    };
    using Pixels = std::unique_ptr<SDL_Surface, FreeSurface>;

    // A cache in `folder` (made if missing).
    static std::unique_ptr<RasterCache> Open(const std::filesystem::path& folder, engine::Log& log);

    // The kept pixels of the picture with this content hash at `width` x `height`, or null.
    Pixels Load(uint64_t contentHash, int width, int height);
    // Keeps `pixels` (ARGB8888) of the picture with this content hash, replacing any entry.
    void Store(uint64_t contentHash, const SDL_Surface& pixels);

    // False when the folder could not be written: nothing is kept.
    bool enabled() const { return enabled_; }
    const std::filesystem::path& folder() const { return folder_; }
    // The entry's file for a picture; always directly inside the folder.
    std::filesystem::path EntryPath(uint64_t contentHash, int width, int height) const;

    // A 64-bit hash of bytes, for contents and pixels.
    static uint64_t Hash(const void* data, size_t size);

    RasterCache(std::filesystem::path folder, engine::Log& log, bool enabled);

private:
    void Prune();
    void WarnOnce(const std::string& message);

    std::filesystem::path folder_;
    engine::Log& log_;
    bool enabled_;
    bool warned_ = false;
    std::mutex mutex_;
};
