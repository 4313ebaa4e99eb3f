/*
 * Stores each picture as a fixed header followed by raw pixels, and hands it back only when the
 * header fields and the pixel checksum agree. Open probes the folder, builds the cache and prunes
 * it before the caller gets it; a cache that is not enabled turns Load and Store into no-ops.
 * Store writes a temporary file and renames it, Load refreshes the entry's file time, and Prune
 * goes by that time at a later Open. The mutex covers Load's removal of bad entries and the
 * warning flag.
 */
#include "platform/sdl/RasterCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr char magic[8] = {'B', 'H', 'R', 'A', 'S', 'T', 'E', 'R'};
// Raised when the entry layout changes.
constexpr uint32_t formatVersion = 1;
// Caps the pixels of one entry at 4096 x 4096 x 4 bytes = 64 MiB, below the folder's whole budget.
constexpr int maxSide = 4096;
constexpr const char* suffix = ".argb";

// Written and read as raw memory, so field order and sizes are the file layout, in the machine's
// byte order. The fields fill 40 bytes without gaps; a 2 x 2 picture makes a file of 40 + 16 = 56
// bytes.
struct Header {
    char magic[8];
    uint32_t format;
    uint32_t rasteriser;
    uint64_t content;
    uint32_t width;
    uint32_t height;
    uint64_t pixels;
};

// SDL_image's version: another rasteriser may draw the same file differently.
uint32_t RasteriserVersion() {
    // One byte for each part: version 2.6.3 would give 0x020603.
    const SDL_version* linked = IMG_Linked_Version();
    return static_cast<uint32_t>(linked->major) << 16 | static_cast<uint32_t>(linked->minor) << 8 |
           static_cast<uint32_t>(linked->patch);
}

// unique_ptr does not call its deleter on null, so a failed fopen needs no special case.
struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

}  // namespace

// Defined here because the header only forward-declares SDL_Surface.
void RasterCache::FreeSurface::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

// Pixel checksums on disk come from this function, so a change to its result makes Load drop the
// existing entries.
uint64_t RasterCache::Hash(const void* data, size_t size) {
    // Four lanes of multiply-and-rotate over 32-byte blocks, then the tail byte by byte:
    // fast enough to check megabytes of pixels at every start.
    constexpr uint64_t prime = 0x9E3779B97F4A7C15ull;
    const auto* bytes = static_cast<const unsigned char*>(data);
    uint64_t lanes[4] = {prime, prime ^ 1, prime ^ 2, prime ^ 3};
    size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        for (int lane = 0; lane < 4; ++lane) {
            uint64_t word;
            // Copied rather than read through a pointer, as the data need not be aligned to 8
            // bytes.
            std::memcpy(&word, bytes + i + static_cast<size_t>(lane) * 8, 8);
            uint64_t h = (lanes[lane] ^ word) * prime;
            lanes[lane] = h ^ (h >> 31);
        }
    }
    // The length goes into the result as well as the bytes.
    uint64_t h = static_cast<uint64_t>(size) * prime;
    for (uint64_t lane : lanes) {
        h = (h ^ lane) * prime;
        h ^= h >> 29;
    }
    // For 70 bytes the blocks end at 64 and this loop takes the last 6.
    for (; i < size; ++i) {
        h = (h ^ bytes[i]) * 0x100000001B3ull;
    }
    return h ^ (h >> 32);
}

std::unique_ptr<RasterCache> RasterCache::Open(const std::filesystem::path& folder,
                                               engine::Log& log) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Written and removed: a folder that exists may still refuse new files.
    std::filesystem::path probe = folder / ("probe." + std::to_string(getpid()));
    bool writable = false;
    if (!error) {
        // The flush brings a write error out here, since CloseFile drops the result of fclose. The
        // file closes at the end of this block, before the probe is removed.
        File file(std::fopen(probe.c_str(), "wb"));
        writable =
            file != nullptr && std::fputc('.', file.get()) != EOF && std::fflush(file.get()) == 0;
    }
    // writable is settled by now, so the outcome of this removal changes nothing.
    std::filesystem::remove(probe, error);
    if (!writable) {
        log.Warning("the picture cache " + folder.string() +
                    " cannot be written; pictures are rasterised at every start");
    }
    auto cache = std::make_unique<RasterCache>(folder, log, writable);
    if (writable) {
        cache->Prune();
    }
    return cache;
}

RasterCache::RasterCache(std::filesystem::path folder, engine::Log& log, bool enabled)
    : folder_(std::move(folder)), log_(log), enabled_(enabled) {}

std::filesystem::path RasterCache::EntryPath(uint64_t contentHash, int width, int height) const {
    char name[64];
    // Hash 0x2a at 64 x 32 gives "000000000000002a-64x32.argb". Load and Store both build the name
    // here, so they always agree on it.
    std::snprintf(name, sizeof name, "%016llx-%dx%d%s",
                  static_cast<unsigned long long>(contentHash), width, height, suffix);
    return folder_ / name;
}

RasterCache::Pixels RasterCache::Load(uint64_t contentHash, int width, int height) {
    if (!enabled_ || width < 1 || height < 1 || width > maxSide || height > maxSide) {
        return nullptr;
    }
    std::filesystem::path path = EntryPath(contentHash, width, height);
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return nullptr;
    }
    Header header{};
    size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    Pixels pixels(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    // The order matters: the header is read and checked before the pixels, then the file must end,
    // and the checksum comes last because it needs all the pixels. The pitch must equal width * 4,
    // as the pixels are read in one run without row padding.
    bool sound = pixels != nullptr && pixels->pitch == width * 4 &&
                 std::fread(&header, sizeof header, 1, file.get()) == 1 &&
                 std::memcmp(header.magic, magic, sizeof magic) == 0 &&
                 header.format == formatVersion && header.rasteriser == RasteriserVersion() &&
                 header.content == contentHash && header.width == static_cast<uint32_t>(width) &&
                 header.height == static_cast<uint32_t>(height) &&
                 std::fread(pixels->pixels, 1, bytes, file.get()) == bytes &&
                 std::fgetc(file.get()) == EOF && Hash(pixels->pixels, bytes) == header.pixels;
    file.reset();
    std::error_code ignored;
    if (!sound) {
        // Damaged, cut short or another rasteriser's: made again and stored afresh.
        std::lock_guard<std::mutex> lock(mutex_);
        std::filesystem::remove(path, ignored);
        return nullptr;
    }
    // Marks the entry as used, for pruning.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ignored);
    return pixels;
}

void RasterCache::Store(uint64_t contentHash, const SDL_Surface& pixels) {
    if (!enabled_ || pixels.format->format != SDL_PIXELFORMAT_ARGB8888 || pixels.w < 1 ||
        pixels.h < 1 || pixels.w > maxSide || pixels.h > maxSide) {
        return;
    }
    size_t row = static_cast<size_t>(pixels.w) * 4;
    std::vector<unsigned char> packed;
    const unsigned char* data = static_cast<const unsigned char*>(pixels.pixels);
    // Entries hold rows without padding. A picture 3 wide with a pitch of 16 has rows of 12 bytes,
    // and the 4 spare bytes of each are left out before hashing and writing.
    if (pixels.pitch != static_cast<int>(row)) {
        packed.resize(row * static_cast<size_t>(pixels.h));
        for (int y = 0; y < pixels.h; ++y) {
            std::memcpy(packed.data() + row * static_cast<size_t>(y),
                        data + static_cast<size_t>(pixels.pitch) * static_cast<size_t>(y), row);
        }
        data = packed.data();
    }
    size_t bytes = row * static_cast<size_t>(pixels.h);
    Header header{};
    std::memcpy(header.magic, magic, sizeof magic);
    header.format = formatVersion;
    header.rasteriser = RasteriserVersion();
    header.content = contentHash;
    header.width = static_cast<uint32_t>(pixels.w);
    header.height = static_cast<uint32_t>(pixels.h);
    header.pixels = Hash(data, bytes);
    std::filesystem::path path = EntryPath(contentHash, pixels.w, pixels.h);
    // Written beside and renamed into place: a reader sees the old entry, the new one or
    // none, never half of one.
    char unique[48];
    // The process id and the surface's address keep writers in other processes, or threads storing
    // other surfaces, off the same partial file.
    std::snprintf(unique, sizeof unique, ".%ld.%zx.part", static_cast<long>(getpid()),
                  reinterpret_cast<uintptr_t>(&pixels));
    std::filesystem::path partial = path;
    partial += unique;
    bool written = false;
    {
        File file(std::fopen(partial.c_str(), "wb"));
        // Flushed before the rename, so that a failed write is noticed while the old entry is
        // still in place.
        written = file != nullptr && std::fwrite(&header, sizeof header, 1, file.get()) == 1 &&
                  std::fwrite(data, 1, bytes, file.get()) == bytes && std::fflush(file.get()) == 0;
    }
    std::error_code error;
    if (written) {
        std::filesystem::rename(partial, path, error);
    }
    if (!written || error) {
        std::filesystem::remove(partial, error);
        // WarnOnce takes no lock itself; its caller must hold mutex_, because warned_ is shared
        // between threads.
        std::lock_guard<std::mutex> lock(mutex_);
        WarnOnce("a picture could not be kept in the picture cache " + folder_.string());
    }
}

void RasterCache::WarnOnce(const std::string& message) {
    if (!warned_) {
        warned_ = true;
        log_.Warning(message);
    }
}

// Runs only from Open, before the cache is handed out, and so takes no lock. Store does not look
// at the budget.
void RasterCache::Prune() {
    struct Entry {
        std::filesystem::path path;
        std::filesystem::file_time_type used;
        uint64_t size;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& path = it->path();
        std::error_code ignored;
        // Partial files end in ".part" after the ".argb", so they are not taken for entries.
        if (!it->is_regular_file(ignored) || path.extension() != suffix) {
            // A leftover of a write cut short goes too.
            if (path.extension() == ".part") {
                std::filesystem::remove(path, ignored);
            }
            continue;
        }
        uint64_t size = it->file_size(ignored);
        entries.push_back({path, it->last_write_time(ignored), size});
        total += size;
    }
    if (total <= budgetBytes) {
        return;
    }
    // Oldest use first, by the file time that Store's write or Load's refresh left.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& entry : entries) {
        // Goes down to three quarters of the budget, 72 of 96 MiB, not just below it, so that a
        // few new pictures do not bring on another round at the next start.
        if (total <= budgetBytes * 3 / 4) {
            break;
        }
        std::error_code ignored;
        std::filesystem::remove(entry.path, ignored);
        total -= entry.size;
    }
}
