// A shared library opened while the game runs rather than when it starts. SDL_mixer and
// SDL_image, with the codecs they pull in, take longer to load than opening the window does,
// and neither is needed for the first frame; SDL_ttf, with FreeType and HarfBuzz, is needed
// only at the first frame's texts and loads on a worker beside the start of SDL. The loader
// would otherwise map them all before main even starts.
#pragma once

#include <string>

namespace Vorn::Platform {

class SdlLibrary {
public:
    // Opens `file` (a library name the system's loader searches for); `error()` says why not.
    explicit SdlLibrary(const char* file);
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    // Points `function` at the library's `name`; false (and the error kept) when it has none.
    template <class F>
    bool Find(const char* name, F*& function) {
        function = reinterpret_cast<F*>(Address(name));
        return function != nullptr;
    }

private:
    void* Address(const char* name);

    void* handle_ = nullptr;
    std::string error_;
};

// The file names the loader knows the runtime libraries by on each system.
#if defined(__ANDROID__)
inline constexpr const char* sdlMixerLibrary = "libSDL2_mixer.so";
inline constexpr const char* sdlImageLibrary = "libSDL2_image.so";
inline constexpr const char* sdlTtfLibrary = "libSDL2_ttf.so";
#elif defined(_WIN32)
inline constexpr const char* sdlMixerLibrary = "SDL2_mixer.dll";
inline constexpr const char* sdlImageLibrary = "SDL2_image.dll";
inline constexpr const char* sdlTtfLibrary = "SDL2_ttf.dll";
#elif defined(__APPLE__)
inline constexpr const char* sdlMixerLibrary = "libSDL2_mixer-2.0.0.dylib";
inline constexpr const char* sdlImageLibrary = "libSDL2_image-2.0.0.dylib";
inline constexpr const char* sdlTtfLibrary = "libSDL2_ttf-2.0.0.dylib";
#else
inline constexpr const char* sdlMixerLibrary = "libSDL2_mixer-2.0.so.0";
inline constexpr const char* sdlImageLibrary = "libSDL2_image-2.0.so.0";
inline constexpr const char* sdlTtfLibrary = "libSDL2_ttf-2.0.so.0";
#endif

}  // namespace Vorn::Platform
