/*
 * Checks that a data folder has one holder at a time, both between processes and inside one. The
 * first test runs the game binary three times on one folder: a long run holds it, a second run is
 * turned away with the holder's process id, and a third gets in after the holder is killed. The
 * other tests call Acquire directly and check how long the lock object holds the folder and what
 * the error text says.
 */
#include "platform/desktop/DataFolderLock.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "BellhopProcess.h"
#include "engine/TempFolder.h"

namespace {

using engine::test::TempFolder;

// A file that is missing or cannot be opened reads as an empty string, so a caller can keep asking
// for a file that does not exist yet.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Waits on the folder's change notifications until its lock file names `pid`, that is until
// that game holds the folder; false when `limit` passes first.
bool WaitUntilHeldBy(const std::filesystem::path& folder, pid_t pid, std::chrono::seconds limit) {
    int watch = inotify_init1(IN_CLOEXEC);
    // The watch is set before the first read of the lock file: a write that falls between that
    // read and poll is then already queued and wakes poll at once. The folder itself must exist by
    // now, or the watch cannot be added.
    if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MODIFY) < 0) {
        return false;
    }
    const std::string holder = std::to_string(pid) + "\n";
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool held = false;
    while (!(held = ReadFile(folder / DataFolderLock::fileName) == holder)) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd changes{watch, POLLIN, 0};
        if (left.count() <= 0 || poll(&changes, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char events[4096];
        // Takes the queued events away so that the next poll blocks again. Their content does not
        // matter, because the loop reads the lock file anew.
        static_cast<void>(read(watch, events, sizeof events));
    }
    close(watch);
    return held;
}

TEST(DataFolderLockTest, ASecondGameOnTheFolderIsRefusedAndAKilledOneBlocksNothing) {
    TempFolder temp;
    std::filesystem::path data = temp.Path() / "data";
    std::filesystem::create_directory(data);
    const std::vector<std::string> shortRun = {"--headless", "--frames", "1", "--data-dir",
                                               data.string()};

    BellhopProcess first;
    ASSERT_TRUE(first.Start(BELLHOP_BINARY,
                            {"--headless", "--seconds", "100000", "--data-dir", data.string()},
                            temp.Path() / "first.txt"));
    ASSERT_TRUE(WaitUntilHeldBy(data, first.pid(), std::chrono::seconds(120)))
        << ReadFile(temp.Path() / "first.txt");

    BellhopProcess second = BellhopProcess::Run(shortRun, temp.Path());
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.err, "bellhop: the game is already running with the data folder " +
                              data.string() + " (process " + std::to_string(first.pid()) + ")\n");

    first.Kill();
    BellhopProcess third = BellhopProcess::Run(shortRun, temp.Path());
    EXPECT_EQ(third.exitCode, 0);
    EXPECT_EQ(third.err, "") << "the killed game's lock and log are no fault";
}

TEST(DataFolderLockTest, TheFolderIsHeldOnceEvenWithinOneProcess) {
    TempFolder temp;
    std::string error;
    std::unique_ptr<DataFolderLock> held = DataFolderLock::Acquire(temp.Path() / "data", error);
    ASSERT_TRUE(held) << error;
    EXPECT_EQ(DataFolderLock::Acquire(temp.Path() / "data", error), nullptr);
    // This is the bare message; the game's error output in the test above has "bellhop: " before
    // it and a newline after it.
    EXPECT_EQ(error, "the game is already running with the data folder " +
                         (temp.Path() / "data").string() + " (process " + std::to_string(getpid()) +
                         ")");

    held.reset();
    EXPECT_NE(DataFolderLock::Acquire(temp.Path() / "data", error), nullptr) << error;
}

TEST(DataFolderLockTest, AFolderThatCannotBeMadeIsNamed) {
    TempFolder temp;
    // A regular file as the parent makes it impossible to create the folder below it.
    std::ofstream(temp.Path() / "blocker") << "a file where a folder should be";
    std::string error;
    EXPECT_EQ(DataFolderLock::Acquire(temp.Path() / "blocker" / "data", error), nullptr);
    EXPECT_NE(
        error.find("Cannot create the data folder " + (temp.Path() / "blocker" / "data").string()),
        std::string::npos)
        << error;
}

}  // namespace
