#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Result.h"

// SDL, SDL_image and SDL_ttf brought up for as long as this lives. `subsystems` are SDL's
// init flags: 0 for drawing into memory only (screenshots, tests), the video, events and
// game-controller subsystems for a window. One at a time per process.
class SdlContext {
    // Only Open makes one, once the libraries are up.
    struct Started {};

public:
    static engine::Result<std::unique_ptr<SdlContext>> Open(uint32_t subsystems);
    explicit SdlContext(Started) {}
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;
};
