// The yardstick for launch time and for rest: a bare SDL program that opens the same window
// as the game (same size, flags and renderer) and presents one frame, then quits. With --draw
// that frame also draws what the game's first frame needs of the renderer (blended, tinted
// textures in the game's pixel format, one smoothed and also turned, one not; the game draws
// its rectangles as a white texture, never as a filled rectangle), so a GL driver compiles the
// same shaders for both and the difference to the game is what the game itself adds. With
// --wait it then waits for events (SDL_WaitEvent) until it is told to quit, presenting again
// only when the window needs it, as an idle program should.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    bool report = false;  // the web page passes its own arguments before this one
    bool wait = false;
    bool draw = false;
    for (int i = 1; i < argc; ++i) {
        report = report || std::strcmp(argv[i], "--report-first-frame") == 0;
        wait = wait || std::strcmp(argv[i], "--wait") == 0;
        draw = draw || std::strcmp(argv[i], "--draw") == 0;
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
    if (draw) {
        // As the game draws: its pictures smoothed, its texts (SDL_ttf's surfaces) as they
        // come, all in the game's pixel format (ABGR), blended and tinted, a picture also turned.
        constexpr int side = 128;
        std::vector<uint32_t> pixels(side * side, 0x80ffffff);
        SDL_Texture* textures[2] = {};
        for (SDL_Texture*& texture : textures) {
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                        SDL_TEXTUREACCESS_STATIC, side, side);
            if (!texture)
                continue;
            SDL_UpdateTexture(texture, nullptr, pixels.data(), side * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(texture, 90, 180, 245);
            SDL_SetTextureAlphaMod(texture, 230);
        }
        const SDL_FRect to{100, 100, side, side};
        if (SDL_Texture* picture = textures[0]) {
            SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
            SDL_RenderCopyExF(renderer, picture, nullptr, &to, 30, nullptr, SDL_FLIP_NONE);
            SDL_RenderCopyF(renderer, picture, nullptr, &to);
        }
        if (SDL_Texture* text = textures[1])
            SDL_RenderCopyF(renderer, text, nullptr, &to);
        SDL_RenderPresent(renderer);
        for (SDL_Texture* texture : textures) {
            if (texture)
                SDL_DestroyTexture(texture);
        }
    } else {
        SDL_RenderPresent(renderer);
    }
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
