// Draws a scene with SDL_Renderer: the tile layers and world sprites through the main camera,
// then the UI canvases. Pictures become textures on first use; text is laid out by SDL_ttf
// and cached until it changes.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Vector.h"
#include "platform/display/PictureLibrary.h"

typedef struct _TTF_Font TTF_Font;

namespace Vorn::Platform {

class Scene;
class Camera;
class SdlLibrary;

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, const PictureLibrary& art, const std::string& fontPath);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Draw(Scene& scene, Vector2 screen);
    // Writes what was drawn to a PNG; "" on success, else what went wrong.
    std::string SavePng(const std::string& path, Vector2 screen);

private:
    void DrawWorld(Scene& scene, const Camera& camera, Vector2 screen);
    void DrawUi(Scene& scene, Vector2 screen);
    SDL_Texture* Texture(const std::string& id);
    SDL_Texture* TextTexture(const std::string& text, int pixelSize, int& w, int& h);
    TTF_Font* Font(int pixelSize);
    bool LoadPngWriter(std::string& error);
    void DrawPicture(const std::string& id, const SDL_FRect& rect, Color tint, double angle);

    SDL_Renderer* renderer_;
    const PictureLibrary& art_;
    std::string fontPath_;
    std::unordered_map<std::string, SDL_Texture*> textures_;
    std::unordered_map<int, TTF_Font*> fonts_;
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
