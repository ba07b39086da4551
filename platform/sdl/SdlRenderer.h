// Draws a scene with SDL_Renderer: the tile layers and world sprites through the main camera,
// then the UI canvases. Pictures become textures on first use; text is laid out by SDL_ttf
// and cached until it changes.
//
// A frame is first listed (what goes where, in which tint), then drawn only when the list
// differs from the one last drawn: a frame that shows what is on the screen already costs
// neither drawing nor presenting.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/display/PictureLibrary.h"

typedef struct _TTF_Font TTF_Font;

namespace Vorn::Platform {

class Scene;
class Camera;
class SdlLibrary;

class SdlRenderer {
public:
    // Text uses the font at `fontPath`; one that cannot be opened (missing, empty, not a font,
    // a folder) is logged once and `fallbackFontPath` (the system's font) used instead.
    SdlRenderer(SDL_Renderer* renderer, const PictureLibrary& art, const std::string& fontPath,
                const std::string& fallbackFontPath = systemFontPath);
    static constexpr const char* systemFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws the scene unless it would show exactly what was drawn last (and `force` is off);
    // true when it drew.
    bool Draw(Scene& scene, Vector2 screen, bool force);
    // Writes what was drawn to a PNG; "" on success, else what went wrong.
    std::string SavePng(const std::string& path, Vector2 screen);

private:
    void DrawWorld(Scene& scene, const Camera& camera, Vector2 screen);
    void DrawUi(Scene& scene, Vector2 screen);
    SDL_Texture* Texture(const std::string& id);
    SDL_Texture* TextTexture(const std::string& text, int pixelSize, int& w, int& h);
    // The one face, set to this size; opened on first use.
    TTF_Font* Font(int pixelSize);
    TTF_Font* OpenFont(int pixelSize);
    // nullptr, with `why` set, when the file cannot be read or holds no font. The file is
    // kept in `fontBytes_`, which the face reads from for as long as it lives.
    TTF_Font* OpenFontFile(const std::string& path, int pixelSize, std::string& why);
    bool LoadPngWriter(std::string& error);
    void DrawPicture(const std::string& id, const SDL_FRect& rect, Color tint, double angle);

    // One textured (or, without a texture, filled) rectangle of a frame.
    struct Command {
        SDL_Texture* texture;
        SDL_FRect rect;
        SDL_Color tint;
        double angle;
        friend bool operator==(const Command& a, const Command& b) {
            return a.texture == b.texture && a.rect.x == b.rect.x && a.rect.y == b.rect.y &&
                   a.rect.w == b.rect.w && a.rect.h == b.rect.h && a.tint.r == b.tint.r &&
                   a.tint.g == b.tint.g && a.tint.b == b.tint.b && a.tint.a == b.tint.a &&
                   a.angle == b.angle;
        }
    };
    void Add(SDL_Texture* texture, const SDL_FRect& rect, Color tint, double angle);
    void Execute(SDL_Color background) const;
    // A label whose text has no texture yet holds its place in the list until the frame's
    // new texts are rendered, all of one size after another: the one face changes size
    // (and drops its glyph cache) once per size instead of once per label.
    struct PendingText {
        size_t command;
        std::string text;
        int pixelSize;
        Rect rect;  // the label's, in world (screen) pixels
    };
    void AddText(const std::string& text, int pixelSize, const Rect& rect, Color tint,
                 Vector2 screen);
    void RenderPendingTexts(Vector2 screen);
    std::vector<PendingText> pendingTexts_;

    SDL_Renderer* renderer_;
    std::vector<Command> list_;
    std::vector<Command> drawn_;
    SDL_Color background_{};
    SDL_Color drawnBackground_{};
    bool drewOnce_ = false;
    const PictureLibrary& art_;
    std::string fontPath_;
    std::string fallbackFontPath_;
    std::unordered_map<std::string, SDL_Texture*> textures_;
    TTF_Font* font_ = nullptr;
    std::string fontBytes_;
    int fontSize_ = 0;
    bool fontTried_ = false;
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        int lastUsedFrame = 0;
    };
    std::unordered_map<std::string, CachedText> texts_;
    int frame_ = 0;
    bool ttfReady_ = false;
    // SDL_image, loaded at the first screenshot: nothing else needs it.
    std::unique_ptr<SdlLibrary> image_;
    int (*pngWriter_)(SDL_Surface*, const char*) = nullptr;
};

}  // namespace Vorn::Platform
