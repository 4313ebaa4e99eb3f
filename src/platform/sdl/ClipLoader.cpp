/*
 * Lists a folder's sounds, then decodes them one after another on a worker thread while the game
 * asks after them by index. An index from Find is good for both files_ and entries_, and neither
 * changes its length once the thread runs. The atomic state of an entry hands it over: the worker
 * fills samples or error first and then publishes Ready or Failed, after which it leaves the entry
 * alone.
 */
#include "platform/sdl/ClipLoader.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/ClipDecoder.h"

ClipLoader::ClipLoader(const std::filesystem::path& folder, int sampleRate)
    : sampleRate_(sampleRate) {
    std::error_code error;
    // The error code keeps a missing folder from throwing: the walk just ends with no files.
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != ".ogg") {
            continue;
        }
        std::filesystem::path relative = it->path().lexically_relative(folder);
        // "Audio/Sfx/Coins.ogg" becomes "Audio/Sfx/Coins"; generic_string gives forward slashes on
        // every platform.
        relative.replace_extension();
        files_.push_back({relative.generic_string(), it->path(), it->file_size(error)});
    }
    // Find's binary search needs this order.
    std::sort(files_.begin(), files_.end(),
              [](const File& a, const File& b) { return a.clipPath < b.clipPath; });
    entries_ = std::make_unique<Entry[]>(files_.size());
    // Started last, because Run uses the files and entries at once.
    thread_ = std::thread([this] { Run(); });
}

// The flag is looked at between files, so the join waits for a decode under way to finish.
ClipLoader::~ClipLoader() {
    stopping_ = true;
    thread_.join();
}

std::optional<size_t> ClipLoader::Find(std::string_view clipPath) const {
    auto found = std::lower_bound(
        files_.begin(), files_.end(), clipPath,
        [](const File& file, std::string_view path) { return file.clipPath < path; });
    // lower_bound gives the first path not below the wanted one, which may be a different clip.
    if (found == files_.end() || found->clipPath != clipPath) {
        return std::nullopt;
    }
    return static_cast<size_t>(found - files_.begin());
}

void ClipLoader::Want(size_t file) {
    entries_[file].wanted.store(true, std::memory_order_relaxed);
}

ClipLoader::State ClipLoader::StateOf(size_t file) const {
    // The acquire pairs with the release in Run: whoever sees Ready or Failed also sees the
    // samples or the error written before it.
    return static_cast<State>(entries_[file].state.load(std::memory_order_acquire));
}

const std::vector<int16_t>* ClipLoader::Samples(size_t file) const {
    return StateOf(file) == State::Ready ? &entries_[file].samples : nullptr;
}

std::string ClipLoader::ErrorOf(size_t file) const {
    return StateOf(file) == State::Failed ? entries_[file].error : std::string();
}

void ClipLoader::WaitUntilDone() {
    std::unique_lock<std::mutex> lock(doneMutex_);
    doneSignal_.wait(lock, [this] { return done_; });
}

std::optional<size_t> ClipLoader::Next() const {
    std::optional<size_t> smallest;
    for (size_t i = 0; i < files_.size(); ++i) {
        if (static_cast<State>(entries_[i].state.load()) != State::Loading) {
            continue;
        }
        // Among wanted files the first in path order wins, whatever its size.
        if (entries_[i].wanted.load(std::memory_order_relaxed)) {
            return i;
        }
        if (!smallest || files_[i].size < files_[*smallest].size) {
            smallest = i;
        }
    }
    return smallest;
}

void ClipLoader::Run() {
    while (!stopping_) {
        std::optional<size_t> next = Next();
        if (!next) {
            break;
        }
        Entry& entry = entries_[*next];
        // Only this thread writes the samples and the error, before it publishes the state.
        engine::Result<std::vector<int16_t>> decoded =
            ClipDecoder::Decode(files_[*next].path, sampleRate_);
        State state = State::Ready;
        if (decoded) {
            entry.samples = std::move(decoded).Value();
        } else {
            entry.error = decoded.Error();
            state = State::Failed;
        }
        entry.state.store(static_cast<int>(state), std::memory_order_release);
    }
    // SDL keeps a failed conversion's error text per thread; this thread is not SDL's own, so
    // nothing else would free it.
    SDL_TLSCleanup();
    // done_ changes under the mutex, so a waiter cannot miss the signal between testing it and
    // falling asleep.
    std::lock_guard<std::mutex> lock(doneMutex_);
    done_ = true;
    doneSignal_.notify_all();
}
