// twinslide_icon_painter: the desktop icon, made at build time from the game's own pictures,
// tinted with the board's colours: a ball split in two on a floor tile, the selected half
// ringed, under a covered star. Writes OUT/SIZExSIZE/apps/twinslide.png for each size asked for
// (the hicolor theme's layout).
//
// Usage: twinslide_icon_painter OUT SIZE...
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Content.h"
#include "app/ProceduralArt.h"
#include "platform/tiles/TileKind.h"

using namespace Vorn;
using Platform::Picture;

namespace {

struct Colour {
    float r, g, b, a;
};

Colour Unpack(uint32_t p) {
    return {static_cast<float>(p >> 24 & 0xff) / 255, static_cast<float>(p >> 16 & 0xff) / 255,
            static_cast<float>(p >> 8 & 0xff) / 255, static_cast<float>(p & 0xff) / 255};
}

uint32_t Pack(Colour c) {
    const auto ch = [](float v) {
        return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
    };
    return ch(c.r) << 24 | ch(c.g) << 16 | ch(c.b) << 8 | ch(c.a);
}

// Draws `picture`, tinted, into the square of `canvas` at (x, y) with side `side`, sampling
// the nearest source pixel.
void Draw(Picture& canvas, const Picture& picture, Platform::Color tint, int x, int y, int side) {
    for (int ty = 0; ty < side; ++ty) {
        for (int tx = 0; tx < side; ++tx) {
            const int cx = x + tx;
            const int cy = y + ty;
            if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height)
                continue;
            Colour s = Unpack(picture.rgba[static_cast<size_t>(
                (ty * picture.height / side) * picture.width + tx * picture.width / side)]);
            s = {s.r * tint.r, s.g * tint.g, s.b * tint.b, s.a * tint.a};
            const Colour d = Unpack(canvas.at(cx, cy));
            const float a = s.a + d.a * (1 - s.a);
            const auto over = [&](float sv, float dv) {
                return a > 0 ? (sv * s.a + dv * d.a * (1 - s.a)) / a : 0.0f;
            };
            canvas.at(cx, cy) = Pack({over(s.r, d.r), over(s.g, d.g), over(s.b, d.b), a});
        }
    }
}

Picture Shrink(const Picture& from, int side) {
    Picture to{side, side, std::vector<uint32_t>(static_cast<size_t>(side * side))};
    const int k = from.width / side;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            Colour sum{0, 0, 0, 0};
            for (int j = 0; j < k; ++j) {
                for (int i = 0; i < k; ++i) {
                    const Colour c = Unpack(
                        from.rgba[static_cast<size_t>((y * k + j) * from.width + x * k + i)]);
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            }
            const float n = static_cast<float>(k * k);
            to.at(x, y) =
                sum.a > 0 ? Pack({sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n}) : 0;
        }
    }
    return to;
}

// The icon at `side` pixels: one floor tile filling the square, the two halves of a split
// ball on it, and a covered star above them.
Picture Compose(int side) {
    const App::Content content = App::Content::Make();
    const Platform::PictureLibrary art = App::PaintArt();
    const auto picture = [&](const Platform::TileRef& kind) { return *art.Find(kind->pictureId); };
    Picture canvas{side, side, std::vector<uint32_t>(static_cast<size_t>(side * side))};
    Draw(canvas, *art.Find(App::Pictures::panel), content.floor->color, 0, 0, side);
    const int cell = side * 7 / 16;
    const int y = (side - cell) * 5 / 8;
    const int left = side / 16;
    const int right = side - side / 16 - cell;
    const int star = side * 5 / 16;
    Draw(canvas, picture(content.tileStarBall), content.tileStarBall->color, (side - star) / 2,
         side / 32, star);
    Draw(canvas, picture(content.bubble), content.bubble->color, left, y, cell);
    Draw(canvas, picture(content.bubbleSelected), content.bubbleSelected->color, right, y, cell);
    return canvas;
}

bool WritePng(const Picture& picture, const std::filesystem::path& path) {
    std::vector<uint32_t> rgba(picture.rgba);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), picture.width, picture.height, 32,
                                           picture.width * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!surface)
        return false;
    const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT SIZE...\n", argv[0]);
        return 2;
    }
    // Composed large and box-filtered down, so every size is smooth: the pictures are painted
    // at 128 pixels, and the composition's side divides by every hicolor size up to 128.
    constexpr int composed = 384;
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > composed || composed % size != 0) {
            std::fprintf(stderr, "%s: size '%s' does not divide %d\n", argv[0], argv[i], composed);
            return 2;
        }
        sizes.push_back(size);
    }
    const Picture icon = Compose(composed);
    for (const int size : sizes) {
        const std::filesystem::path dir = std::filesystem::path(argv[1]) /
                                          (std::to_string(size) + "x" + std::to_string(size)) /
                                          "apps";
        std::filesystem::create_directories(dir);
        if (!WritePng(Shrink(icon, size), dir / "twinslide.png")) {
            std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0],
                         (dir / "twinslide.png").c_str(), SDL_GetError());
            return 1;
        }
    }
    return 0;
}
