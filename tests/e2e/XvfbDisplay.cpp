/*
 * Launches an X server as a child process and ties its lifetime to an object. Start looks the
 * program up on the PATH, spawns it with the write end of a pipe, and reads back the display
 * number the server picked. That number becomes the object's name and the process id its handle,
 * which the destructor uses to stop the server. Each failure on the way returns null with a reason
 * in the error string.
 */
#include "XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <vector>

extern char** environ;

std::optional<std::filesystem::path> XvfbDisplay::FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::unique_ptr<XvfbDisplay> XvfbDisplay::Start(std::string& error) {
    std::optional<std::filesystem::path> program = FindProgram("Xvfb");
    if (!program) {
        error = "Xvfb is not installed";
        return nullptr;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        error = "cannot make a pipe";
        return nullptr;
    }
    std::string fd = std::to_string(fds[1]);
    // The child inherits the pipe's write end under the same descriptor number, so the number can
    // be passed as text.
    std::vector<std::string> args = {program->string(), "-displayfd", fd,   "-screen", "0",
                                     "720x1280x24",     "-nolisten",  "tcp"};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy closed, a server that exits early ends the read at once instead of
    // leaving poll to run out its 20 seconds.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        error = "cannot start " + program->string();
        return nullptr;
    }
    // Xvfb writes the display number once it takes connections.
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    // The 20 seconds apply to each byte, not to the whole number; a newline, end of file or
    // timeout ends the loop.
    while (poll(&ready, 1, 20000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        error = "Xvfb did not start";
        return nullptr;
    }
    return std::make_unique<XvfbDisplay>(pid, ":" + number);
}

XvfbDisplay::~XvfbDisplay() {
    // The wait after the signal reaps the child, so no zombie is left, and blocks until the server
    // has gone.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}
