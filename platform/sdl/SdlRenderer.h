// Draws a scene with SDL_Renderer: the tile layers and world sprites through the main camera,
// then the UI canvases. Pictures become textures on first use; text is laid out by the font
// face (SDL_ttf) and cached until it changes.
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
#include "platform/sdl/SdlFontFace.h"

namespace Vorn::Platform {

class Scene;
class Camera;
class SdlLibrary;

class SdlRenderer {
public:
    // Text uses the face being opened (none: the system's font), waited for at the first
    // text; what went wrong opening it (a font that gave way to the system's, or no text at
    // all) is logged then, once.
    SdlRenderer(SDL_Renderer* renderer, const PictureLibrary& art, SdlFontFace::Opening face);
    // The face of `fontPath` (else `fallbackFontPath`), opened at the first text.
    SdlRenderer(SDL_Renderer* renderer, const PictureLibrary& art, const std::string& fontPath,
                const std::string& fallbackFontPath = SdlFontFace::systemFontPath);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws the scene unless it would show exactly what was drawn last (and `force` is off);
    // true when it drew.
    bool Draw(Scene& scene, Vector2 screen, bool force);
    // How many rectangles (pictures, texts, plain ones) the last frame drawn was made of.
    size_t drawnRectangles() const { return drawn_.size(); }
    // The graphics device was lost and made again (a phone's GL context, a lost Direct3D
    // device): every texture went with it. All are made afresh as the next frame needs them,
    // and that frame is drawn whatever it shows.
    void ForgetTextures();
    // Writes what was drawn to a PNG; "" on success, else what went wrong.
    std::string SavePng(const std::string& path, Vector2 screen);

private:
    void DrawWorld(Scene& scene, const Camera& camera, Vector2 screen);
    void DrawUi(Scene& scene, Vector2 screen);
    SDL_Texture* Texture(const std::string& id);
    SDL_Texture* TextTexture(const std::string& text, int pixelSize, int& w, int& h);
    // The face; the first call waits for it to open and logs what went wrong opening it.
    SdlFontFace& Face();
    bool LoadPngWriter(std::string& error);
    void DrawPicture(const std::string& id, const SDL_FRect& rect, Color tint, double angle,
                     Vector2 screen);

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
    // A picture with no texture yet holds its place the same way, so that one hidden under an
    // opaque rectangle that fills the screen (a screen's own face over the board) is never
    // made, nor drawn: the frame's list starts at the last such rectangle.
    struct PendingPicture {
        size_t command;
        std::string id;
    };
    std::vector<PendingPicture> pendingPictures_;
    size_t coveredBelow_ = 0;
    void DropCovered();
    void MakePendingPictures();

    SDL_Renderer* renderer_;
    std::vector<Command> list_;
    std::vector<Command> drawn_;
    SDL_Color background_{};
    SDL_Color drawnBackground_{};
    bool drewOnce_ = false;
    const PictureLibrary& art_;
    SdlFontFace::Opening faceOpening_;
    std::shared_ptr<SdlFontFace> face_;
    std::unordered_map<std::string, SDL_Texture*> textures_;
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        int lastUsedFrame = 0;
    };
    std::unordered_map<std::string, CachedText> texts_;
    int frame_ = 0;
    // SDL_image, loaded at the first screenshot: nothing else needs it.
    std::unique_ptr<SdlLibrary> image_;
    int (*pngWriter_)(SDL_Surface*, const char*) = nullptr;
};

}  // namespace Vorn::Platform
