#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A program run as a child process, for tests of what a person or a tool starting the game
// sees: its exit code and its error stream (written to a file). `environment` adds to or
// overrides the test's own environment; SDL_AUDIODRIVER is "dummy" unless it says otherwise. Run()
// waits for `bellhop` itself; Start() leaves a program running beside the test until Wait() or
// Kill().
class BellhopProcess {
public:
    int exitCode = -1;
    std::string err;

    static BellhopProcess Run(const std::vector<std::string>& args,
                              const std::filesystem::path& folder,
                              const std::map<std::string, std::string>& environment = {});

    // `program` with `args`; its error stream goes to `errFile`. False when it cannot start.
    bool Start(const std::string& program, const std::vector<std::string>& args,
               const std::filesystem::path& errFile,
               const std::map<std::string, std::string>& environment = {});
    // As Start, with the program's standard output on a pipe that ReadLine reads.
    bool StartReading(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& errFile);
    // The next line the program writes, waiting for it at most `limit`; none when the
    // program closed its output or the time ran out.
    std::optional<std::string> ReadLine(std::chrono::milliseconds limit);
    // Waits for the started program and fills in the exit code and the error stream.
    void Wait();
    // Kills the started program at once (SIGKILL, as a phone's system or a crash would end
    // it), then waits for it.
    void Kill();
    // The started program's process id; -1 when none is running.
    pid_t pid() const { return pid_; }

    BellhopProcess() = default;
    BellhopProcess(BellhopProcess&& other) noexcept;
    BellhopProcess& operator=(BellhopProcess&&) = delete;
    ~BellhopProcess();

private:
    bool Spawn(const std::string& program, const std::vector<std::string>& args,
               const std::filesystem::path& errFile,
               const std::map<std::string, std::string>& environment, int outFd);

    pid_t pid_ = -1;
    std::filesystem::path errFile_;
    // The read end of the output pipe, and what has been read of a line so far.
    int outFd_ = -1;
    std::string pending_;
};
