#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// A virtual X display for tests of the real window: Xvfb started on a free display number
// (it picks one itself and tells it through a pipe), stopped when this goes away.
class XvfbDisplay {
public:
    // The program on the PATH, or none.
    static std::optional<std::filesystem::path> FindProgram(const std::string& name);
    // Starts Xvfb with a portrait screen; null with `error` saying why.
    static std::unique_ptr<XvfbDisplay> Start(std::string& error);
    XvfbDisplay(pid_t pid, std::string name) : pid_(pid), name_(std::move(name)) {}
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }

private:
    pid_t pid_;
    std::string name_;
};
