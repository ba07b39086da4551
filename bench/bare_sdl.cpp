// The yardstick for launch time and for rest: a bare SDL program that opens the same window
// as the game (same size, flags and renderer) and presents one frame, then quits; with
// --wait it then waits for events (SDL_WaitEvent) until it is told to quit, presenting again
// only when the window needs it, as an idle program should.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    bool report = false;  // the web page passes its own arguments before this one
    bool wait = false;
    for (int i = 1; i < argc; ++i) {
        report = report || std::strcmp(argv[i], "--report-first-frame") == 0;
        wait = wait || std::strcmp(argv[i], "--wait") == 0;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Twinslide", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (window && !renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 20, 24, 32, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (report) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("first frame %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
    }
    for (SDL_Event e; wait && SDL_WaitEvent(&e);) {
        if (e.type == SDL_QUIT)
            break;
        if (e.type == SDL_WINDOWEVENT) {
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
