// bellhop-renderer-probe: prints the GL_RENDERER string of the display's OpenGL and exits.
// The window runs it once per display (RendererChoice) rather than loading OpenGL into the
// game itself: a CPU rasteriser, once loaded, keeps its memory for the process's life.
#include <SDL.h>

#include <cstdio>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bellhop-renderer-probe: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = context != nullptr
                         ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))
                         : nullptr;
    const unsigned char* name = getString != nullptr ? getString(0x1F01) : nullptr;  // GL_RENDERER
    int status = 1;
    if (name != nullptr) {
        std::printf("%s\n", reinterpret_cast<const char*>(name));
        status = 0;
    } else {
        std::fprintf(stderr, "bellhop-renderer-probe: no OpenGL: %s\n", SDL_GetError());
    }
    if (context != nullptr) {
        SDL_GL_DeleteContext(context);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return status;
}
