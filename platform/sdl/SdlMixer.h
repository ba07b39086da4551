// The SDL_mixer calls the game makes, found in the library once it is loaded (SdlLibrary.h):
// one table for the audio device that opens the mixer and the native sound service that
// plays on channels of its own beside it. Used only inside platform/sdl/.
#pragma once

#include <SDL_mixer.h>

#include "platform/sdl/SdlLibrary.h"

namespace Vorn::Platform {

struct SdlMixer {
    explicit SdlMixer(const char* file) : library(file) {}

    // False (with library.error() saying why) when a call is missing.
    bool Load();
    // Decodes a whole sound file; nullptr (SDL_GetError() says why) when it cannot.
    Mix_Chunk* LoadFile(const char* path) const;

    SdlLibrary library;
    decltype(Mix_OpenAudio)* OpenAudio = nullptr;
    decltype(Mix_QuerySpec)* QuerySpec = nullptr;
    decltype(Mix_AllocateChannels)* AllocateChannels = nullptr;
    decltype(Mix_CloseAudio)* CloseAudio = nullptr;
    decltype(Mix_HaltChannel)* HaltChannel = nullptr;
    decltype(Mix_FreeChunk)* FreeChunk = nullptr;
    decltype(Mix_LoadWAV_RW)* LoadWAV_RW = nullptr;
    decltype(Mix_QuickLoad_RAW)* QuickLoad_RAW = nullptr;
    decltype(Mix_PlayChannelTimed)* PlayChannelTimed = nullptr;
    decltype(Mix_Volume)* Volume = nullptr;
    decltype(Mix_Playing)* Playing = nullptr;
    decltype(Mix_SetPanning)* SetPanning = nullptr;
};

}  // namespace Vorn::Platform
