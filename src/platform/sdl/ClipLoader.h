#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Decodes the rendered sounds of a folder (every .ogg under it, by its path there without
// the extension: "Audio/Sfx/Coins") into the device's format (ClipDecoder), on a thread of
// its own, so that start-up never waits for the music to decode. Files that the game has
// asked for go first, then the smallest. The samples live until the loader goes.
class ClipLoader {
public:
    struct File {
        std::string clipPath;
        std::filesystem::path path;
        uintmax_t size = 0;
    };
    enum class State { Loading, Ready, Failed };

    // Lists the folder (none: no files) and starts decoding for a device playing
    // `sampleRate` frames a second.
    ClipLoader(const std::filesystem::path& folder, int sampleRate);
    ~ClipLoader();
    ClipLoader(const ClipLoader&) = delete;
    ClipLoader& operator=(const ClipLoader&) = delete;

    const std::vector<File>& files() const { return files_; }
    // The file of a clip, or none when the folder has none.
    std::optional<size_t> Find(std::string_view clipPath) const;
    // Moves the file up the queue.
    void Want(size_t file);

    // Game thread, without waiting: the state of a file, its samples (interleaved stereo)
    // once Ready, and why it Failed.
    State StateOf(size_t file) const;
    const std::vector<int16_t>* Samples(size_t file) const;
    std::string ErrorOf(size_t file) const;
    // Blocks until every file is decoded or has failed.
    void WaitUntilDone();

private:
    struct Entry {
        std::atomic<int> state{static_cast<int>(State::Loading)};
        std::atomic<bool> wanted{false};
        std::vector<int16_t> samples;
        std::string error;
    };

    void Run();
    std::optional<size_t> Next() const;

    int sampleRate_;
    std::vector<File> files_;
    std::unique_ptr<Entry[]> entries_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex doneMutex_;
    std::condition_variable doneSignal_;
    bool done_ = false;
    std::thread thread_;
};
