#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/display/SpriteRenderer.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/tiles/BoardLayer.h"
#include "platform/tiles/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Vorn::Platform {

namespace {
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Screen pixels with the origin at the bottom left to SDL's top-left origin.
SDL_FRect ToSdl(Rect r, Vector2 screen) {
    return {r.x, screen.y - (r.y + r.height), r.width, r.height};
}

// Whether any of the rectangle lies on the screen.
bool OnScreen(Rect r, Vector2 screen) {
    return r.x < screen.x && r.y < screen.y && r.x + r.width > 0 && r.y + r.height > 0;
}

// Where a label's words can reach before they are laid out: centred on its rectangle, and
// running past it only as far as a text of that many bytes at that size can, at a pixel size
// and a half a byte wide and two pixel sizes high (more than any glyph of the game's writing
// takes).
Rect TextReach(const Rect& r, std::string_view text, int pixelSize) {
    const float w = std::max(r.width, 1.5f * static_cast<float>(pixelSize * std::ssize(text)));
    const float h = std::max(r.height, 2.0f * static_cast<float>(pixelSize));
    return {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
}

constexpr int textCacheFrames = 120;  // laid-out texts unused this long are dropped

// The picture drawn for `id`; nullptr for a plain rectangle (no id, or none the art has), which
// is a 1 x 1 white texture.
const Picture* Painted(const PictureLibrary& art, const std::string& id) {
    const Picture* picture = id.empty() ? nullptr : art.Find(id);
    return picture && picture->width > 0 ? picture : nullptr;
}

// Every texture, plain rectangles and texts included, has one format: one way of drawing keeps
// a software GL from compiling a shader per kind of draw on the first frame. The bytes R, G, B,
// A in memory are what GL and GLES drivers keep a texture in, so an upload is a copy (other
// orders cost a software GL a conversion of every pixel).
constexpr Uint32 textureFormat = SDL_PIXELFORMAT_ABGR8888;
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const PictureLibrary& art,
                         SdlFontFace::Opening face)
    : renderer_(renderer), art_(art), faceOpening_(std::move(face)) {
    // No face being opened: the system's font, at the first text.
    if (!faceOpening_.valid())
        faceOpening_ = SdlFontFace::OpenLater(std::launch::deferred, SdlFontFace::systemFontPath);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const PictureLibrary& art,
                         const std::string& fontPath, const std::string& fallbackFontPath)
    : SdlRenderer(renderer, art,
                  SdlFontFace::OpenLater(std::launch::deferred, fontPath, fallbackFontPath)) {}

SdlRenderer::~SdlRenderer() {
    ForgetTextures();
}

void SdlRenderer::ForgetTextures() {
    for (auto& [id, texture] : textures_)
        SDL_DestroyTexture(texture);
    textures_.clear();
    for (auto& [key, cached] : texts_)
        SDL_DestroyTexture(cached.texture);
    texts_.clear();
    list_.clear();
    drawn_.clear();
    drewOnce_ = false;
}

SDL_Texture* SdlRenderer::Texture(const std::string& id) {
    if (auto it = textures_.find(id); it != textures_.end())
        return it->second;
    static const Picture white{1, 1, {0xFFFFFFFFu}};
    const Picture* picture = Painted(art_, id);
    if (!picture)
        picture = &white;
    // 0xRRGGBBAA to the texture's 0xAABBGGRR.
    std::vector<uint32_t> abgr(picture->rgba.size());
    for (size_t i = 0; i < abgr.size(); ++i) {
        const uint32_t p = picture->rgba[i];
        abgr[i] = (p >> 24) | ((p >> 8) & 0xFF00u) | ((p << 8) & 0xFF0000u) | (p << 24);
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, textureFormat, SDL_TEXTUREACCESS_STATIC,
                                             picture->width, picture->height);
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, abgr.data(),
                          picture->width * static_cast<int>(sizeof(uint32_t)));
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    textures_[id] = texture;
    return texture;
}

SdlFontFace& SdlRenderer::Face() {
    if (!face_) {
        face_ = faceOpening_.get();
        if (!face_->warning().empty())
            Log::Warning(face_->warning());
        if (!face_->error().empty())
            Log::Error(face_->error());
    }
    return *face_;
}

namespace {

// One cache entry per text and size.
std::string TextKey(const std::string& text, int pixelSize) {
    return std::to_string(pixelSize) + '\n' + text;
}

// A text of w x h pixels centred on a label's world rectangle, in SDL's top-down pixels, on
// whole pixels: its texture is drawn unsmoothed at its own size, and half a pixel off the
// grid the sampler picks some columns and rows twice and drops their neighbours.
SDL_FRect Centred(const Rect& r, int w, int h, Vector2 screen) {
    return {std::round(r.x + (r.width - static_cast<float>(w)) / 2),
            std::round(screen.y - (r.y + r.height) + (r.height - static_cast<float>(h)) / 2),
            static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

SDL_Texture* SdlRenderer::TextTexture(const std::string& text, int pixelSize, int& w, int& h) {
    const std::string key = TextKey(text, pixelSize);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsedFrame = frame_;
        w = it->second.w;
        h = it->second.h;
        return it->second.texture;
    }
    // White glyphs, tinted per label with the texture's colour modulation.
    SDL_Surface* surface = Face().Render(text, pixelSize);
    if (!surface)
        return nullptr;
    // The glyphs are white, so red and blue are the same byte and SDL_ttf's ARGB pixels are
    // the texture's ABGR ones; a surface in any other format is converted.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, textureFormat, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface)
            return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, textureFormat, SDL_TEXTUREACCESS_STATIC,
                                             surface->w, surface->h);
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    w = surface->w;
    h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture)
        return nullptr;
    texts_[key] = {texture, w, h, frame_};
    return texture;
}

void SdlRenderer::DrawPicture(const std::string& id, const SDL_FRect& rect, Color tint,
                              double angle, Vector2 screen) {
    if (tint.a <= 0)
        return;
    // A plain rectangle (a white texture) drawn opaque over the whole screen hides all before.
    if (Channel(tint.a) == 255 && angle == 0 && rect.x <= 0 && rect.y <= 0 &&
        rect.x + rect.w >= screen.x && rect.y + rect.h >= screen.y && !Painted(art_, id)) {
        coveredBelow_ = list_.size();
    }
    if (const auto it = textures_.find(id); it != textures_.end()) {
        Add(it->second, rect, tint, angle);
        return;
    }
    pendingPictures_.push_back({list_.size(), id});
    Add(nullptr, rect, tint, angle);
}

void SdlRenderer::DropCovered() {
    const size_t first = std::exchange(coveredBelow_, 0);
    if (first == 0)
        return;
    list_.erase(list_.begin(), list_.begin() + static_cast<std::ptrdiff_t>(first));
    auto drop = [first](auto& pending) {
        std::erase_if(pending, [first](const auto& p) { return p.command < first; });
        for (auto& p : pending)
            p.command -= first;
    };
    drop(pendingPictures_);
    drop(pendingTexts_);
}

void SdlRenderer::MakePendingPictures() {
    for (const PendingPicture& p : pendingPictures_)
        list_[p.command].texture = Texture(p.id);
    pendingPictures_.clear();
}

void SdlRenderer::AddText(const std::string& text, int pixelSize, const Rect& rect, Color tint,
                          Vector2 screen) {
    if (text.empty())
        return;
    if (const auto it = texts_.find(TextKey(text, pixelSize)); it != texts_.end()) {
        it->second.lastUsedFrame = frame_;
        Add(it->second.texture, Centred(rect, it->second.w, it->second.h, screen), tint, 0);
        return;
    }
    pendingTexts_.push_back({list_.size(), text, pixelSize, rect});
    Add(nullptr, {}, tint, 0);
}

void SdlRenderer::RenderPendingTexts(Vector2 screen) {
    if (pendingTexts_.empty())
        return;
    std::stable_sort(
        pendingTexts_.begin(), pendingTexts_.end(),
        [](const PendingText& a, const PendingText& b) { return a.pixelSize < b.pixelSize; });
    std::vector<size_t> failed;
    for (const PendingText& p : pendingTexts_) {
        int w = 0;
        int h = 0;
        Command& c = list_[p.command];
        c.texture = TextTexture(p.text, p.pixelSize, w, h);
        if (c.texture) {
            c.rect = Centred(p.rect, w, h, screen);
        } else {
            failed.push_back(p.command);
        }
    }
    pendingTexts_.clear();
    // A text that could not be rendered draws nothing, not its placeholder's rectangle.
    std::sort(failed.rbegin(), failed.rend());
    for (const size_t i : failed)
        list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(i));
}

void SdlRenderer::Add(SDL_Texture* texture, const SDL_FRect& rect, Color tint, double angle) {
    list_.push_back({texture, rect,
                     SDL_Color{Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a)},
                     angle});
}

void SdlRenderer::Execute(SDL_Color back) const {
    SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, 255);
    SDL_RenderClear(renderer_);
    for (const Command& c : list_) {
        if (c.texture) {
            SDL_SetTextureColorMod(c.texture, c.tint.r, c.tint.g, c.tint.b);
            SDL_SetTextureAlphaMod(c.texture, c.tint.a);
            if (c.angle == 0) {
                SDL_RenderCopyF(renderer_, c.texture, nullptr, &c.rect);
            } else {
                SDL_RenderCopyExF(renderer_, c.texture, nullptr, &c.rect, c.angle, nullptr,
                                  SDL_FLIP_NONE);
            }
        } else {
            SDL_SetRenderDrawColor(renderer_, c.tint.r, c.tint.g, c.tint.b, c.tint.a);
            SDL_RenderFillRectF(renderer_, &c.rect);
        }
    }
}

bool SdlRenderer::Draw(Scene& scene, Vector2 screen, bool force) {
    ++frame_;
    list_.clear();

    Camera* camera = Camera::main();
    const Color back = camera ? camera->backgroundColor : Color::black();
    const SDL_Color background{Channel(back.r), Channel(back.g), Channel(back.b), 255};
    if (camera)
        DrawWorld(scene, *camera, screen);
    DrawUi(scene, screen);
    DropCovered();
    MakePendingPictures();
    RenderPendingTexts(screen);

    std::erase_if(texts_, [this](auto& entry) {
        if (frame_ - entry.second.lastUsedFrame < textCacheFrames)
            return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });

    const bool same = drewOnce_ && list_ == drawn_ && background.r == drawnBackground_.r &&
                      background.g == drawnBackground_.g && background.b == drawnBackground_.b;
    if (same && !force)
        return false;
    Execute(background);
    std::swap(list_, drawn_);
    drawnBackground_ = background;
    drewOnce_ = true;
    return true;
}

void SdlRenderer::DrawWorld(Scene& scene, const Camera& camera, Vector2 screen) {
    auto toScreen = [&](Vector3 world) { return camera.WorldToScreenPoint(world, screen); };

    std::vector<BoardLayer*> layers = scene.FindObjectsOfType<BoardLayer>();
    std::stable_sort(layers.begin(), layers.end(),
                     [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<SpriteRenderer*> sprites = scene.FindObjectsOfType<SpriteRenderer>();
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });

    // Tile layers and sprites share one order: a sprite of order n draws over layers below n.
    size_t nextSprite = 0;
    auto drawSpritesBelow = [&](int order) {
        for (; nextSprite < sprites.size() && sprites[nextSprite]->sortingOrder < order;
             ++nextSprite) {
            SpriteRenderer* s = sprites[nextSprite];
            if (!s->visible())
                continue;
            const auto corners = s->GetWorldCorners();
            const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
            const Vector3 c = toScreen(centre);
            const Vector3 right = toScreen(corners[3]) - toScreen(corners[0]);
            const Vector3 up = toScreen(corners[1]) - toScreen(corners[0]);
            const float w = right.magnitude();
            const float h = up.magnitude();
            const SDL_FRect rect{c.x - w / 2, screen.y - c.y - h / 2, w, h};
            const double angle = -std::atan2(right.y, right.x) * 180.0 / std::numbers::pi;
            DrawPicture(s->sprite, rect, s->color, angle, screen);
        }
    };

    for (BoardLayer* layer : layers) {
        drawSpritesBelow(layer->sortingOrder);
        if (!layer->isActiveAndEnabled())
            continue;
        layer->ForEachTile([&](Cell cell, const TileRef& tile, Color tint) {
            const Vector3 lo =
                toScreen({static_cast<float>(cell.x), static_cast<float>(cell.y), 0});
            const Vector3 hi =
                toScreen({static_cast<float>(cell.x + 1), static_cast<float>(cell.y + 1), 0});
            const Rect r{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            const std::string& id = tile->pictureId.empty() ? tile->name : tile->pictureId;
            DrawPicture(id, ToSdl(r, screen), tint, 0, screen);
        });
    }
    drawSpritesBelow(std::numeric_limits<int>::max());
}

void SdlRenderer::DrawUi(Scene& scene, Vector2 screen) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : scene.FindObjectsOfType<Canvas>()) {
        if (c->isRootCanvas())
            canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });

    for (Canvas* canvas : canvases) {
        const float scale = canvas->scaleFactor();
        // Depth first in child order: later siblings draw over earlier ones.
        std::vector<const GameObject*> stack{&canvas->gameObject()};
        while (!stack.empty()) {
            const GameObject* object = stack.back();
            stack.pop_back();
            if (!object->activeInHierarchy())
                continue;
            if (auto* image = object->GetComponent<Image>(); image && image->enabled()) {
                Color tint = image->color;
                tint.r *= image->stateTint.r;
                tint.g *= image->stateTint.g;
                tint.b *= image->stateTint.b;
                tint.a = image->effectiveAlpha();
                Rect r = image->rectTransform()->worldRect();
                r.width *= std::clamp(image->fillAmount, 0.0f, 1.0f);
                if (OnScreen(r, screen))
                    DrawPicture(image->sprite, ToSdl(r, screen), tint, 0, screen);
            }
            // A label off the screen (on a screen of the row not in view) is not laid out
            // unless its words could run past its rectangle into view.
            if (auto* label = object->GetComponent<Text>(); label && label->enabled()) {
                const int px = std::max(1, static_cast<int>(std::lround(label->fontSize * scale)));
                const Rect r = label->rectTransform()->worldRect();
                if (OnScreen(TextReach(r, label->text(), px), screen)) {
                    Color tint = label->color;
                    tint.a = label->effectiveAlpha();
                    AddText(label->text(), px, r, tint, screen);
                }
            }
            const auto& children = object->children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back(it->get());
        }
    }
}

bool SdlRenderer::LoadPngWriter(std::string& error) {
    if (!image_)
        image_ = std::make_unique<SdlLibrary>(sdlImageLibrary);
    if (!image_->Find("IMG_SavePNG", pngWriter_)) {
        error = "cannot write PNG files: " + image_->error();
        return false;
    }
    return true;
}

std::string SdlRenderer::SavePng(const std::string& path, Vector2 screen) {
    std::string error;
    if (!pngWriter_ && !LoadPngWriter(error))
        return error;
    const int w = static_cast<int>(screen.x);
    const int h = static_cast<int>(screen.y);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return std::string("no memory for the screenshot: ") + SDL_GetError();
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                             surface->pitch) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
    } else if (pngWriter_(surface, path.c_str()) != 0) {
        error = path + ": " + SDL_GetError();
    }
    SDL_FreeSurface(surface);
    return error;
}

}  // namespace Vorn::Platform
