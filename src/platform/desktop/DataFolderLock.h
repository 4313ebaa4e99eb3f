#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// One game at a time holds a data folder. Every instance keeps the whole player record in
// memory and writes it back on each change, so two on one folder would silently write over
// each other's progress; the second is refused instead.
//
// The lock is an advisory lock (flock) on the file "bellhop.lock" in the folder, held for
// the life of this object. The kernel lets go of it when the holder ends in any way, a kill
// included, so a lock is never left behind. The holder writes its process id into the file,
// which is how a refused start can say who holds the folder. The file itself stays.
class DataFolderLock {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static constexpr std::string_view fileName = "bellhop.lock";

    // Locks `folder`, making it when needed. Null, with one line in `error`, when another
    // game holds it ("the game is already running with the data folder DIR (process 1234)")
    // or the folder cannot be made or locked.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                                   std::string& error);

    DataFolderLock(Passkey, int fd) : fd_(fd) {}
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int fd_;
};
