// Preloaded into the programs the start-up benchmark runs (the game and its anchor alike):
// notes the moment the first frame is presented, so that start-up is measured to the first
// presented frame and not to the process's end. Writes CLOCK_MONOTONIC nanoseconds to the
// file named by BELLHOP_PRESENT_PROBE.
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static bool noted = false;
    real(renderer);
    if (noted) {
        return;
    }
    noted = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (const char* path = std::getenv("BELLHOP_PRESENT_PROBE")) {
        if (std::FILE* file = std::fopen(path, "w")) {
            std::fprintf(file, "%lld\n",
                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fclose(file);
        }
    }
}
