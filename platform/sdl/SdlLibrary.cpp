#include "platform/sdl/SdlLibrary.h"

#include <SDL.h>

namespace Vorn::Platform {

SdlLibrary::SdlLibrary(const char* file) : handle_(SDL_LoadObject(file)) {
    if (!handle_)
        error_ = SDL_GetError();  // names the file and the loader's reason
}

SdlLibrary::~SdlLibrary() {
    if (handle_)
        SDL_UnloadObject(handle_);
}

void* SdlLibrary::Address(const char* name) {
    if (!handle_)
        return nullptr;
    void* address = SDL_LoadFunction(handle_, name);
    if (!address && error_.empty())
        error_ = std::string("no ") + name + ": " + SDL_GetError();
    return address;
}

}  // namespace Vorn::Platform
