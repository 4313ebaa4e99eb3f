/*
 * Rasterises SVG text either on the calling thread or on a small pool of workers. Start queues a
 * job under a number, a worker moves it from queue_ to working_ and then its result to done_, and
 * Wait collects it from there. One mutex guards all three, and one condition variable serves both
 * the workers and those waiting for them.
 */
#include "platform/sdl/SvgRasteriser.h"

#include "platform/sdl/SdlTexture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <utility>

SvgRasteriser::SvgRasteriser(RasterCache* cache) : cache_(cache) {
    // The core count may be reported as 0, which still gives one worker; 4 cores give 3 and 16
    // give the maximum of 4.
    unsigned cores = std::thread::hardware_concurrency();
    unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, maxWorkers);
    for (unsigned i = 0; i < count; ++i) {
        workers_.emplace_back([this] { Work(); });
    }
}

SvgRasteriser::~SvgRasteriser() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Jobs still queued are discarded, while those in hand run to their end before join
        // returns.
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

RasterCache::Pixels SvgRasteriser::Rasterise(const std::string& svg, int width, int height,
                                             std::string& error) {
    SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    RasterCache::Pixels surface(stream != nullptr ? IMG_LoadSizedSVG_RW(stream, width, height)
                                                  : nullptr);
    // The loader leaves the stream open, so it is closed here on success and failure alike.
    if (stream != nullptr) {
        SDL_RWclose(stream);
    }
    if (!surface) {
        error = IMG_GetError();
        return nullptr;
    }
    // A square picture asked for at 200 x 100 arrives as 100 x 100 and is stretched here.
    if (surface->w != width || surface->h != height) {
        RasterCache::Pixels sized(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, surface->format->format));
        if (sized != nullptr) {
            // Copies alpha as it is; blending onto the new, transparent surface would darken
            // half-transparent edges.
            SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
            SDL_BlitScaled(surface.get(), nullptr, sized.get(), nullptr);
            surface = std::move(sized);
        }
    }
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!surface) {
            error = SDL_GetError();
        }
    }
    return surface;
}

// Workers run this without the mutex, so it must not touch the queue or the results.
SvgRasteriser::Result SvgRasteriser::Now(const Job& job) {
    Result result;
    if (job.cached && cache_ != nullptr) {
        result.pixels = cache_->Load(job.contentHash, job.width, job.height);
        if (result.pixels) {
            result.fromCache = true;
            result.covers = SdlTexture::CoversItsBox(*result.pixels);
            return result;
        }
    }
    result.pixels = Rasterise(*job.svg, job.width, job.height, result.error);
    if (result.pixels && job.cached && cache_ != nullptr) {
        cache_->Store(job.contentHash, *result.pixels);
    }
    if (result.pixels) {
        result.covers = SdlTexture::CoversItsBox(*result.pixels);
    }
    return result;
}

uint64_t SvgRasteriser::Start(Job job, bool urgent) {
    uint64_t id = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        id = ++nextId_;
        if (urgent) {
            // Several urgent jobs run newest first, as each goes in front of the last.
            queue_.emplace_front(id, std::move(job));
        } else {
            queue_.emplace_back(id, std::move(job));
        }
    }
    // Wakes everyone, as a single wake-up could reach a thread in Wait or Drop instead of a
    // worker.
    changed_.notify_all();
    return id;
}

SvgRasteriser::Result SvgRasteriser::Wait(uint64_t id) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Called with the mutex held. A number found neither here nor in done_ was dropped or already
    // collected, so Wait returns an error instead of blocking for good.
    auto inHand = [&] {
        if (std::find(working_.begin(), working_.end(), id) != working_.end()) {
            return true;
        }
        for (const auto& queued : queue_) {
            if (queued.first == id) {
                return true;
            }
        }
        return false;
    };
    changed_.wait(lock, [&] { return done_.count(id) != 0 || !inHand(); });
    auto found = done_.find(id);
    if (found == done_.end()) {
        return {nullptr, "no such picture job", false, false};
    }
    Result result = std::move(found->second);
    done_.erase(found);
    return result;
}

// On return no worker is reading a job's text any more.
void SvgRasteriser::Drop() {
    std::unique_lock<std::mutex> lock(mutex_);
    queue_.clear();
    // The jobs in hand finish; their results are dropped with the others.
    changed_.wait(lock, [&] { return working_.empty(); });
    done_.clear();
}

void SvgRasteriser::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        auto [id, job] = std::move(queue_.front());
        queue_.pop_front();
        // Listed before the lock is released, so Wait does not take the job for a lost one between
        // queue and result.
        working_.push_back(id);
        lock.unlock();
        Result result = Now(job);
        lock.lock();
        std::erase(working_, id);
        done_.emplace(id, std::move(result));
        changed_.notify_all();
    }
}
