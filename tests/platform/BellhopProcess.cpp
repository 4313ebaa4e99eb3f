/*
 * Starts a child process with `posix_spawnp`, sends its error stream to a file and collects its
 * exit code. `Run`, `Start` and `StartReading` all go through `Spawn`; `Wait` then reaps the child
 * and reads the error file. `pid_` and `outFd_` hold -1 when there is nothing to reap or close,
 * and `Kill`, `Wait`, `ReadLine` and the destructor rely on that.
 */
#include "BellhopProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <utility>

extern char** environ;

BellhopProcess BellhopProcess::Run(const std::vector<std::string>& args,
                                   const std::filesystem::path& folder,
                                   const std::map<std::string, std::string>& environment) {
    BellhopProcess process;
    if (!process.Start(BELLHOP_BINARY, args, folder / "stderr.txt", environment)) {
        ADD_FAILURE() << "cannot start " << BELLHOP_BINARY;
        return process;
    }
    process.Wait();
    return process;
}

BellhopProcess::BellhopProcess(BellhopProcess&& other) noexcept
    : exitCode(other.exitCode),
      err(std::move(other.err)),
      pid_(other.pid_),
      errFile_(std::move(other.errFile_)),
      outFd_(other.outFd_),
      pending_(std::move(other.pending_)) {
    // The moved-from object must let go of both, or its destructor would kill the child and close
    // the pipe that now belong to the new object.
    other.pid_ = -1;
    other.outFd_ = -1;
}

BellhopProcess::~BellhopProcess() {
    // A child still running is killed and reaped here, so it does not outlive the test.
    if (pid_ >= 0) {
        Kill();
    }
    if (outFd_ >= 0) {
        close(outFd_);
    }
}

bool BellhopProcess::Start(const std::string& program, const std::vector<std::string>& args,
                           const std::filesystem::path& errFile,
                           const std::map<std::string, std::string>& environment) {
    return Spawn(program, args, errFile, environment, -1);
}

bool BellhopProcess::StartReading(const std::string& program, const std::vector<std::string>& args,
                                  const std::filesystem::path& errFile) {
    int fds[2];
    if (pipe(fds) != 0) {
        return false;
    }
    bool started = Spawn(program, args, errFile, {}, fds[1]);
    // The parent has to close its own copy of the write end, or `ReadLine` would see no end of
    // file after the child exits.
    close(fds[1]);
    if (!started) {
        close(fds[0]);
        return false;
    }
    outFd_ = fds[0];
    return true;
}

std::optional<std::string> BellhopProcess::ReadLine(std::chrono::milliseconds limit) {
    // Fixes the deadline once, so a line that arrives in several pieces does not get the full
    // limit again for each piece.
    auto until = std::chrono::steady_clock::now() + limit;
    while (outFd_ >= 0) {
        // Looks at what is already buffered before checking the time, so a complete line is
        // returned even with a limit of zero.
        size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        pollfd ready{outFd_, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            return std::nullopt;
        }
        // One read may bring part of a line or several lines; whatever follows the first newline
        // stays in `pending_` for the next call.
        char buffer[256];
        ssize_t got = read(outFd_, buffer, sizeof buffer);
        if (got <= 0) {
            return std::nullopt;
        }
        pending_.append(buffer, static_cast<size_t>(got));
    }
    return std::nullopt;
}

bool BellhopProcess::Spawn(const std::string& program, const std::vector<std::string>& args,
                           const std::filesystem::path& errFile,
                           const std::map<std::string, std::string>& environment, int outFd) {
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer to the strings in `all`, so that vector has to be complete before they
    // are taken and must not change until the spawn.
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    // Tests never need a sound card: the game plays into SDL's dummy driver unless the
    // test names another.
    std::map<std::string, std::string> settings = {{"SDL_AUDIODRIVER", "dummy"}};
    for (const auto& [name, value] : environment) {
        settings[name] = value;
    }
    std::vector<std::string> variables;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string variable(*e);
        // Leaves out inherited variables that `settings` will supply, so that no name is passed
        // with both an old and a new value.
        if (settings.count(variable.substr(0, variable.find('='))) == 0) {
            variables.push_back(variable);
        }
    }
    for (const auto& [name, value] : settings) {
        variables.push_back(name + "=" + value);
    }
    std::vector<char*> envp;
    for (std::string& v : variables) {
        envp.push_back(v.data());
    }
    envp.push_back(nullptr);

    errFile_ = errFile;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Searches PATH when the program has no slash in its name. It returns the error number
    // directly, so zero means the child was started.
    int spawned = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // A failed spawn may leave any value in `pid_`; -1 keeps `Kill` and `Wait` from acting on
        // it.
        pid_ = -1;
        return false;
    }
    return true;
}

void BellhopProcess::Kill() {
    if (pid_ >= 0) {
        kill(pid_, SIGKILL);
    }
    Wait();
}

void BellhopProcess::Wait() {
    // Makes a second call, or a call after a failed start, harmless to the results already held.
    if (pid_ < 0) {
        return;
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child ended by a signal has no exit code of its own, so after `Kill` this is normally -1.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read after the child has ended, when everything it wrote is in the file.
    std::ifstream file(errFile_);
    std::stringstream text;
    text << file.rdbuf();
    err = text.str();
}
