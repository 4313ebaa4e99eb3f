#include "BellhopProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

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

bool BellhopProcess::Start(const std::string& program, const std::vector<std::string>& args,
                           const std::filesystem::path& errFile,
                           const std::map<std::string, std::string>& environment) {
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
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
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    int spawned = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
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
    if (pid_ < 0) {
        return;
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream file(errFile_);
    std::stringstream text;
    text << file.rdbuf();
    err = text.str();
}
