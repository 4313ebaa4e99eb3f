#include "platform/sdl/SdlContext.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

engine::Result<std::unique_ptr<SdlContext>> SdlContext::Open(uint32_t subsystems) {
    using Failure = engine::Result<std::unique_ptr<SdlContext>>;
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
}
