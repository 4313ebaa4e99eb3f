#include "platform/sdl/SdlContext.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <malloc.h>

#include <string>

#include "platform/sdl/ScratchBlocks.h"

engine::Result<std::unique_ptr<SdlContext>> SdlContext::Open(uint32_t subsystems) {
    using Failure = engine::Result<std::unique_ptr<SdlContext>>;
    if ((subsystems & SDL_INIT_VIDEO) != 0) {
        // Pictures are large blocks that live briefly (a texture replaced at every step of a
        // zoom, a rasteriser's pixels): with its threshold fixed, glibc maps each on its own
        // and gives it back when freed, instead of raising the threshold after the first and
        // keeping the later ones in heaps where freed memory stays resident (some 40 MB in a
        // minute). The renderer's own temporary surfaces are kept aside instead.
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        ScratchBlocks::Install();
    }
    if (SDL_Init(subsystems) != 0) {
        return Failure::Failure(std::string("cannot start SDL: ") + SDL_GetError());
    }
    if (TTF_Init() != 0) {
        std::string error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        SDL_Quit();
        return Failure::Failure(error);
    }
    // SVG and PNG need no optional image library, so IMG_Init has nothing to load.
    return std::make_unique<SdlContext>(Started{});
}

SdlContext::~SdlContext() {
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    ScratchBlocks::Clear();
}
