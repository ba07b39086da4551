/*
 * Turns the folder strings SDL allocates into paths the caller owns, with an empty path for
 * failure.
 */
#include "platform/sdl/SdlPaths.h"

#include <SDL.h>

namespace Vorn::Platform {

std::filesystem::path SdlPrefPath(const char* organisation, const char* application,
                                  std::string& error) {
    char* path = SDL_GetPrefPath(organisation, application);
    if (!path) {
        error = SDL_GetError();
        return {};
    }
    std::filesystem::path result(path);
    // The path holds its own copy by now, so SDL's string can go.
    SDL_free(path);
    return result;
}

std::filesystem::path SdlBasePath() {
    char* path = SDL_GetBasePath();
    if (!path)
        return {};
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

}  // namespace Vorn::Platform
