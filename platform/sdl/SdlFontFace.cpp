#include "platform/sdl/SdlFontFace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <limits>

namespace Vorn::Platform {

namespace {
// A face is opened at some size and then set to each size asked for.
constexpr int openingSize = 16;
}  // namespace

// The SDL_ttf calls the face makes, found in the library once it is loaded.
struct SdlFontFace::Calls {
    decltype(TTF_Init)* Init = nullptr;
    decltype(TTF_Quit)* Quit = nullptr;
    decltype(TTF_OpenFontRW)* OpenFontRW = nullptr;
    decltype(TTF_CloseFont)* CloseFont = nullptr;
    decltype(TTF_SetFontSize)* SetFontSize = nullptr;
    decltype(TTF_SetFontHinting)* SetFontHinting = nullptr;
    decltype(TTF_RenderUTF8_Blended)* RenderUTF8_Blended = nullptr;

    bool Load(SdlLibrary& library) {
        return library.Find("TTF_Init", Init) && library.Find("TTF_Quit", Quit) &&
               library.Find("TTF_OpenFontRW", OpenFontRW) &&
               library.Find("TTF_CloseFont", CloseFont) &&
               library.Find("TTF_SetFontSize", SetFontSize) &&
               library.Find("TTF_SetFontHinting", SetFontHinting) &&
               library.Find("TTF_RenderUTF8_Blended", RenderUTF8_Blended);
    }
};

SdlFontFace::SdlFontFace() : library_(sdlTtfLibrary), calls_(std::make_unique<Calls>()) {}

SdlFontFace::~SdlFontFace() {
    if (font_)
        calls_->CloseFont(font_);
    // Counted: each face's TTF_Quit undoes its own TTF_Init and no other's.
    if (initialised_)
        calls_->Quit();
}

std::unique_ptr<SdlFontFace> SdlFontFace::Open(const std::string& fontPath,
                                               const std::string& fallbackPath) {
    std::unique_ptr<SdlFontFace> face(new SdlFontFace());
    if (!face->library_.loaded() || !face->calls_->Load(face->library_)) {
        face->error_ = "no text: cannot load SDL_ttf: " + face->library_.error();
        return face;
    }
    if (face->calls_->Init() != 0) {
        face->error_ = std::string("no text: cannot start SDL_ttf: ") + SDL_GetError();
        return face;
    }
    face->initialised_ = true;

    std::string why = "no font given";
    face->font_ = fontPath.empty() ? nullptr : face->OpenFile(fontPath, why);
    if (!face->font_ && (fallbackPath.empty() || fallbackPath == fontPath)) {
        face->error_ = "no text: cannot use the font '" + fontPath + "': " + why;
    } else if (!face->font_) {
        std::string fallbackWhy;
        face->font_ = face->OpenFile(fallbackPath, fallbackWhy);
        if (face->font_) {
            face->warning_ = "cannot use the font '" + fontPath + "' (" + why +
                             "); using the system font '" + fallbackPath + "'";
        } else {
            face->error_ = "no text: cannot use the font '" + fontPath + "' (" + why +
                           ") nor the system font '" + fallbackPath + "' (" + fallbackWhy + ")";
        }
    }
    // Unhinted, smoothed glyphs: the font's hinting program runs for every size and glyph,
    // and costs as much as the rest of the first frame; at phone sizes it shows no better.
    if (face->font_) {
        face->calls_->SetFontHinting(face->font_, TTF_HINTING_NONE);
        face->size_ = openingSize;
    }
    return face;
}

SdlFontFace::Opening SdlFontFace::OpenLater(std::launch how, std::string fontPath,
                                            std::string fallbackPath) {
    return std::async(how,
                      [font = std::move(fontPath), fallback = std::move(fallbackPath)] {
                          return std::shared_ptr<SdlFontFace>(Open(font, fallback));
                      })
        .share();
}

TTF_Font* SdlFontFace::OpenFile(const std::string& path, std::string& why) {
    // Read whole: a face streamed from its file seeks and reads the disk for every glyph it
    // loads, some 2,600 system calls for the first screen's texts.
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!in || error) {
        why = "cannot open the file";
        return nullptr;
    }
    if (size > static_cast<std::uintmax_t>(std::numeric_limits<int>::max())) {
        why = "the file is too large for a font";
        return nullptr;
    }
    bytes_.resize(static_cast<size_t>(size));
    if (size == 0 || !in.read(bytes_.data(), static_cast<std::streamsize>(size))) {
        why = "the file is empty or cannot be read";
        bytes_.clear();
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    TTF_Font* font = source ? calls_->OpenFontRW(source, 1, openingSize) : nullptr;
    if (!font) {
        why = SDL_GetError();
        bytes_.clear();
    }
    return font;
}

SDL_Surface* SdlFontFace::Render(const std::string& text, int pixelSize) {
    if (!font_ || text.empty())
        return nullptr;
    // One face serves every size: the file is opened and parsed once.
    if (pixelSize != size_) {
        if (calls_->SetFontSize(font_, pixelSize) != 0)
            return nullptr;
        size_ = pixelSize;
    }
    return calls_->RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
}

}  // namespace Vorn::Platform
