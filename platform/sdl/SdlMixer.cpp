/*
 * Fills a table of SDL_mixer function pointers and decodes sound files through it; Load must
 * succeed before LoadFile, which calls LoadWAV_RW unchecked.
 */
#include "platform/sdl/SdlMixer.h"

namespace Vorn::Platform {

bool SdlMixer::Load() {
    // The chain stops at the first name not found, leaving that pointer and the later ones null,
    // so a partly filled table must not be used.
    return library.Find("Mix_OpenAudio", OpenAudio) && library.Find("Mix_QuerySpec", QuerySpec) &&
           library.Find("Mix_AllocateChannels", AllocateChannels) &&
           library.Find("Mix_CloseAudio", CloseAudio) &&
           library.Find("Mix_HaltChannel", HaltChannel) &&
           library.Find("Mix_FreeChunk", FreeChunk) && library.Find("Mix_LoadWAV_RW", LoadWAV_RW) &&
           library.Find("Mix_QuickLoad_RAW", QuickLoad_RAW) &&
           library.Find("Mix_PlayChannelTimed", PlayChannelTimed) &&
           library.Find("Mix_Volume", Volume) && library.Find("Mix_Playing", Playing) &&
           library.Find("Mix_SetPanning", SetPanning);
}

// The caller owns the chunk and releases it with FreeChunk.
Mix_Chunk* SdlMixer::LoadFile(const char* path) const {
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file)
        return nullptr;
    // Closed here rather than by the loader: SDL_mixer 2.6 leaves the file open when no
    // decoder takes it.
    Mix_Chunk* chunk = LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    return chunk;
}

}  // namespace Vorn::Platform
