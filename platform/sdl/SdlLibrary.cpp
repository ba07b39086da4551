/*
 * Looks up library functions by name, through a real shared library or, on the web, through static
 * tables of linked-in functions. The constructor sets handle_ and Address searches behind it,
 * while Find in the header casts the result back to the caller's pointer type. Nothing checks that
 * cast, so name and type must agree. After a failed open every lookup gives null and error_ keeps
 * the reason for the open.
 */
#include "platform/sdl/SdlLibrary.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstring>
#endif

namespace Vorn::Platform {

#ifdef __EMSCRIPTEN__
// A web page loads no libraries while it runs: SDL_mixer, SDL_image and SDL_ttf are linked
// in, and a "library" is the table of the calls the game makes of it, bound by name as on the
// desktop.
namespace {
struct Linked {
    const char* name;
    void* address;
};
template <class F>
Linked Bind(const char* name, F* function) {
    return {name, reinterpret_cast<void*>(function)};
}
// The null name ends the table, since Address walks it without a length. A name that
// SdlMixer::Load asks for must be listed here, or Load returns false on the web.
const Linked mixerCalls[] = {
    Bind("Mix_OpenAudio", Mix_OpenAudio),
    Bind("Mix_QuerySpec", Mix_QuerySpec),
    Bind("Mix_AllocateChannels", Mix_AllocateChannels),
    Bind("Mix_CloseAudio", Mix_CloseAudio),
    Bind("Mix_HaltChannel", Mix_HaltChannel),
    Bind("Mix_FreeChunk", Mix_FreeChunk),
    Bind("Mix_LoadWAV_RW", Mix_LoadWAV_RW),
    Bind("Mix_QuickLoad_RAW", Mix_QuickLoad_RAW),
    Bind("Mix_PlayChannelTimed", Mix_PlayChannelTimed),
    Bind("Mix_Volume", Mix_Volume),
    Bind("Mix_Playing", Mix_Playing),
    Bind("Mix_SetPanning", Mix_SetPanning),
    {nullptr, nullptr},
};
const Linked ttfCalls[] = {
    Bind("TTF_Init", TTF_Init),
    Bind("TTF_Quit", TTF_Quit),
    Bind("TTF_OpenFontRW", TTF_OpenFontRW),
    Bind("TTF_CloseFont", TTF_CloseFont),
    Bind("TTF_SetFontSize", TTF_SetFontSize),
    Bind("TTF_SetFontHinting", TTF_SetFontHinting),
    Bind("TTF_RenderUTF8_Blended", TTF_RenderUTF8_Blended),
    {nullptr, nullptr},
};
const Linked imageCalls[] = {
    Bind("IMG_SavePNG", IMG_SavePNG),
    {nullptr, nullptr},
};
void* LinkedTable(const char* file) {
    // Matches by text, so only the exact constants from the header find a table. The const is cast
    // away just to fit handle_, and Address reads the table as const again.
    if (std::strcmp(file, sdlMixerLibrary) == 0)
        return const_cast<Linked*>(mixerCalls);
    if (std::strcmp(file, sdlImageLibrary) == 0)
        return const_cast<Linked*>(imageCalls);
    if (std::strcmp(file, sdlTtfLibrary) == 0)
        return const_cast<Linked*>(ttfCalls);
    return nullptr;
}
}  // namespace

SdlLibrary::SdlLibrary(const char* file) : handle_(LinkedTable(file)) {
    if (!handle_)
        error_ = std::string(file) + ": not linked into the web build";
}

SdlLibrary::~SdlLibrary() = default;

void* SdlLibrary::Address(const char* name) {
    if (!handle_)
        return nullptr;
    for (const Linked* call = static_cast<const Linked*>(handle_); call->name; ++call) {
        if (std::strcmp(call->name, name) == 0)
            return call->address;
    }
    // Keeps the first miss only: after two failed lookups the message still names the first.
    if (error_.empty())
        error_ = std::string("no ") + name + " in the web build's table";
    return nullptr;
}
#else
SdlLibrary::SdlLibrary(const char* file) : handle_(SDL_LoadObject(file)) {
    if (!handle_)
        error_ = SDL_GetError();  // names the file and the loader's reason
}

SdlLibrary::~SdlLibrary() {
    // Pointers obtained through Find must not be called after this, so their holder has to keep
    // this object alive.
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
#endif

}  // namespace Vorn::Platform
