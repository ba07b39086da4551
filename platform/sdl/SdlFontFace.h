// The UI's one font face: SDL_ttf (loaded while the game runs, with FreeType, HarfBuzz and
// theirs behind it, which the loader would otherwise map before main starts: SdlLibrary.h),
// the font file read whole into memory, and one face that reads its glyphs from there and
// serves every size. The launch opens it on a worker beside the start of SDL and hands it to
// the renderer, which from then on is the only one to use it.
#pragma once

#include <future>
#include <memory>
#include <string>

#include "platform/sdl/SdlLibrary.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace Vorn::Platform {

class SdlFontFace {
public:
    // Opens `fontPath`; one that cannot be used (missing, a folder, empty, not a font) gives
    // way to `fallbackPath`, the system's font. Never null: a face with no library or no usable
    // font renders nothing, and `error()` says why.
    static std::unique_ptr<SdlFontFace> Open(const std::string& fontPath,
                                             const std::string& fallbackPath);
    // The same, on a thread of its own (std::launch::async) or by the first thread that waits
    // for it (std::launch::deferred).
    using Opening = std::shared_future<std::shared_ptr<SdlFontFace>>;
    static Opening OpenLater(std::launch how, std::string fontPath,
                             std::string fallbackPath = systemFontPath);
    static constexpr const char* systemFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ~SdlFontFace();
    SdlFontFace(const SdlFontFace&) = delete;
    SdlFontFace& operator=(const SdlFontFace&) = delete;

    // What went wrong while opening, for the thread that uses the face to log: a warning when
    // the fallback serves, an error when there is no text at all; empty when all went well.
    const std::string& warning() const { return warning_; }
    const std::string& error() const { return error_; }

    // `text` in white at `pixelSize`, a surface the caller frees; nullptr when it cannot.
    SDL_Surface* Render(const std::string& text, int pixelSize);

private:
    struct Calls;
    SdlFontFace();
    // nullptr, with `why` set, when the file cannot be read or holds no font. The file is
    // kept in `bytes_`, which the face reads from for as long as it lives.
    TTF_Font* OpenFile(const std::string& path, std::string& why);

    SdlLibrary library_;
    std::unique_ptr<Calls> calls_;
    bool initialised_ = false;
    std::string bytes_;
    TTF_Font* font_ = nullptr;
    int size_ = 0;
    std::string warning_;
    std::string error_;
};

}  // namespace Vorn::Platform
