/*
 * Takes an exclusive flock without waiting, so a second start fails at once instead of hanging.
 * Acquire makes the folder, opens the lock file and tries the lock; the winner then writes its
 * process id, which a refused start reads for its message. The open descriptor carries the lock
 * from Acquire to the destructor.
 */
#include "platform/desktop/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace {

// The process id the holder wrote into the lock file, or 0 when there is none to read.
long HolderOf(int fd) {
    char text[32] = {};
    ssize_t read = pread(fd, text, sizeof text - 1, 0);
    long pid = 0;
    if (read > 0) {
        // Parsing stops at the newline, so "1234\n" gives 1234; an empty file or a failed read
        // leaves 0.
        std::from_chars(text, text + read, pid);
    }
    return pid > 0 ? pid : 0;
}

void WriteHolder(int fd) {
    std::string text = std::to_string(static_cast<long>(getpid())) + "\n";
    // Only for the message of a refused start: the lock holds whether or not this lands.
    if (ftruncate(fd, 0) == 0) {
        ssize_t written = pwrite(fd, text.data(), text.size(), 0);
        static_cast<void>(written);
    }
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
        error = "Cannot create the data folder " + folder.string() + ": " + code.message();
        return nullptr;
    }
    std::filesystem::path file = folder / fileName;
    // No O_TRUNC, since a refused start must still find the holder's id in the file. O_CLOEXEC
    // keeps a program started by the game from inheriting the descriptor and holding the lock
    // after the game ends.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "Cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    int locked = 0;
    // A signal can interrupt the call without deciding who holds the lock, so EINTR tries again.
    do {
        locked = flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        if (errno == EWOULDBLOCK) {
            long holder = HolderOf(fd);
            error = "the game is already running with the data folder " + folder.string() +
                    (holder > 0 ? " (process " + std::to_string(holder) + ")" : "");
        } else {
            error = "Cannot lock the data folder " + folder.string() + ": " + std::strerror(errno);
        }
        close(fd);
        return nullptr;
    }
    WriteHolder(fd);
    return std::make_unique<DataFolderLock>(Passkey{}, fd);
}

DataFolderLock::~DataFolderLock() {
    close(fd_);
}
