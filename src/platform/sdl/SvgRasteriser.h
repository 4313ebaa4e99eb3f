#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/sdl/RasterCache.h"

// Turns SVG texts into pixels (ARGB8888, the layout the renderer draws), at once or on
// worker threads (up to `maxWorkers`, one core left to the game), through the disk cache
// when given one. The window asks for a picture at a
// new size while it is still drawing the old one, so the frame never waits for the
// rasteriser (a full-screen picture takes tens of milliseconds); Wait collects the result
// on the frame it was promised for.
class SvgRasteriser {
public:
    static constexpr unsigned maxWorkers = 4;

    struct Job {
        // Outlives the job.
        const std::string* svg = nullptr;
        // For messages.
        std::string file;
        uint64_t contentHash = 0;
        int width = 0;
        int height = 0;
        // Whether the result is kept in (and first looked up in) the disk cache.
        bool cached = false;
    };
    struct Result {
        RasterCache::Pixels pixels;
        // Why there are no pixels.
        std::string error;
        // Whether they came from the disk cache.
        bool fromCache = false;
        // SdlTexture::CoversItsBox of the pixels.
        bool covers = false;
    };

    // `cache` (may be null) outlives the rasteriser.
    explicit SvgRasteriser(RasterCache* cache);
    ~SvgRasteriser();
    SvgRasteriser(const SvgRasteriser&) = delete;
    SvgRasteriser& operator=(const SvgRasteriser&) = delete;

    // Rasterises now, on this thread.
    Result Now(const Job& job);
    // Starts the job on the worker, after those queued or (`urgent`: a frame waits for it)
    // before them; the number to Wait for.
    uint64_t Start(Job job, bool urgent = false);
    // The started job's result, waiting for it if it is not done yet.
    Result Wait(uint64_t id);
    // Forgets the started jobs' results (they are no longer wanted).
    void Drop();

    // The picture rasterised at exactly `width` x `height`: the rasteriser keeps the
    // picture's proportions, so a box of others gets it stretched once here.
    static RasterCache::Pixels Rasterise(const std::string& svg, int width, int height,
                                         std::string& error);

private:
    void Work();

    RasterCache* cache_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<uint64_t, Job>> queue_;
    std::unordered_map<uint64_t, Result> done_;
    uint64_t nextId_ = 0;
    // The jobs the workers are on.
    std::vector<uint64_t> working_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};
