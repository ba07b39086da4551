#include "app/ProceduralArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vorn::App {

using Platform::Picture;

namespace {
constexpr int size = 128;

struct Rgba {
    float r, g, b, a;
};

uint32_t Pack(Rgba c) {
    // The launch waits for the pictures: plain rounding of a value known to be positive, and
    // no library call for it.
    auto ch = [](float v) {
        return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return ch(c.r) << 24 | ch(c.g) << 16 | ch(c.b) << 8 | ch(c.a);
}

Picture Blank(int w = size, int h = size) {
    Picture p;
    p.width = w;
    p.height = h;
    p.rgba.assign(static_cast<size_t>(w * h), 0);
    return p;
}

// Anti-aliasing: coverage from a signed distance in pixels (negative inside).
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Paints `shade(u, v)` (u, v in -1..1, v up) wherever `distance(u, v)` (in pixels) is inside.
template <class Distance, class Shade>
void Paint(Picture& p, Distance distance, Shade shade) {
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(p.width) * 2 - 1;
            const float v = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(p.height) * 2;
            const float cover = Coverage(distance(u, v));
            if (cover <= 0)
                continue;
            Rgba c = shade(u, v);
            c.a *= cover;
            const uint32_t old = p.at(x, y);
            // Opaque paint, or paint on nothing, is itself (the blend below gives the same).
            if (c.a >= 1 || old == 0) {
                p.at(x, y) = Pack(c);
                continue;
            }
            // Over what is already there.
            const float oa = static_cast<float>(old & 0xFF) / 255.0f;
            const float na = c.a + oa * (1 - c.a);
            auto mix = [&](float nv, int shift) {
                const float ov = static_cast<float>((old >> shift) & 0xFF) / 255.0f;
                return na > 0 ? (nv * c.a + ov * oa * (1 - c.a)) / na : 0.0f;
            };
            p.at(x, y) = Pack({mix(c.r, 24), mix(c.g, 16), mix(c.b, 8), na});
        }
    }
}

float PixelsPerUnit(const Picture& p) {
    return static_cast<float>(p.width) / 2;
}

// A length by its square root: hypot guards against overflow and underflow, which values
// of -1..1 never reach, at several times the cost.
float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

auto Circle(const Picture& p, float radius, float cx = 0, float cy = 0) {
    const float k = PixelsPerUnit(p);
    return [=](float u, float v) { return (Length(u - cx, v - cy) - radius) * k; };
}

// A rectangle of half sizes hx, hy centred on (cx, cy), its corners rounded.
auto RoundedRect(const Picture& p, float cx, float cy, float hx, float hy, float corner) {
    const float k = PixelsPerUnit(p);
    return [=](float u, float v) {
        const float qx = std::abs(u - cx) - hx + corner;
        const float qy = std::abs(v - cy) - hy + corner;
        const float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return (outside + std::min(std::max(qx, qy), 0.0f) - corner) * k;
    };
}

auto RoundedBox(const Picture& p, float half, float corner) {
    return RoundedRect(p, 0, 0, half, half, corner);
}

// A lit sphere: diffuse from the upper left, a soft rim and a specular spot.
Rgba Sphere(float u, float v, float radius) {
    const float x = u / radius;
    const float y = v / radius;
    const float z = std::sqrt(std::max(0.0f, 1 - x * x - y * y));
    const float light = std::clamp(-0.45f * x + 0.55f * y + 0.70f * z, 0.0f, 1.0f);
    // The 40th power by squaring: 40 = 32 + 8.
    const float h = std::clamp(-0.35f * x + 0.45f * y + 0.82f * z, 0.0f, 1.0f);
    const float h2 = h * h;
    const float h8 = h2 * h2 * h2 * h2;
    const float h32 = h8 * h8 * h8 * h8;
    const float highlight = h32 * h8;
    const float base = 0.45f + 0.55f * light;
    return {base + highlight, base + highlight, base + highlight, 1};
}

Picture Ball(float radius) {
    Picture p = Blank();
    // A soft shadow below, so balls sit on the board.
    Paint(p, Circle(p, radius * 1.02f, 0.05f, -0.08f), [](float, float) {
        return Rgba{0, 0, 0, 0.25f};
    });
    Paint(p, Circle(p, radius), [radius](float u, float v) { return Sphere(u, v, radius); });
    return p;
}

float StarDistance(float u, float v, float outer, float inner, const Picture& p) {
    // Distance to a five-pointed star, by the polygon's edges in polar form.
    const float angle = std::atan2(u, v);
    const float sector = 2 * std::numbers::pi_v<float> / 5;
    float a = std::fmod(angle + sector / 2 + 4 * std::numbers::pi_v<float>, sector) - sector / 2;
    const float r = Length(u, v);
    const float px = r * std::sin(std::abs(a));
    const float py = r * std::cos(a);
    // Edge from the tip (0, outer) to the valley (inner*sin(s/2), inner*cos(s/2)).
    const float vx = inner * std::sin(sector / 2);
    const float vy = inner * std::cos(sector / 2);
    const float ex = vx;
    const float ey = vy - outer;
    const float cross = (px - 0) * ey - (py - outer) * ex;
    const float len = Length(ex, ey);
    return -cross / len * PixelsPerUnit(p);
}
}  // namespace

Platform::PictureLibrary PaintArt() {
    Platform::PictureLibrary art;

    const Picture ball = Ball(0.78f);
    art.Add(Pictures::ball, ball);

    Picture selected = ball;
    // A bright ring around the selected ball: visible on every tint and at a glance.
    Paint(
        selected,
        [&](float u, float v) {
            return (std::abs(Length(u, v) - 0.9f) - 0.06f) * PixelsPerUnit(selected);
        },
        [](float, float) {
            return Rgba{1, 1, 1, 1};
        });
    art.Add(Pictures::ballSelected, selected);

    Picture fail = ball;
    const float k = PixelsPerUnit(fail);
    Paint(
        fail,
        [k](float u, float v) {
            const float d1 = std::abs(u - v) / std::sqrt(2.0f);
            const float d2 = std::abs(u + v) / std::sqrt(2.0f);
            const float inside = std::max(std::abs(u), std::abs(v)) - 0.42f;
            return std::max(std::min(d1, d2) - 0.07f, inside) * k;
        },
        [](float, float) {
            return Rgba{0.15f, 0.05f, 0.05f, 0.9f};
        });
    art.Add(Pictures::ballFail, fail);

    Picture block = Blank();
    Paint(block, RoundedBox(block, 0.94f, 0.22f), [](float u, float v) {
        const float bevel = std::clamp(0.8f + 0.25f * (v - u) * 0.5f, 0.0f, 1.0f);
        return Rgba{bevel, bevel, bevel, 1};
    });
    Paint(block, RoundedBox(block, 0.62f, 0.14f), [](float, float) {
        return Rgba{0.85f, 0.85f, 0.88f, 0.35f};
    });
    art.Add(Pictures::obstacle, block);

    Picture star = Blank();
    Paint(
        star,
        [&](float u, float v) {
            return std::abs(StarDistance(u, v, 0.8f, 0.36f, star)) - 0.05f * PixelsPerUnit(star);
        },
        [](float, float) {
            return Rgba{1, 1, 1, 0.95f};
        });
    art.Add(Pictures::star, star);

    Picture covered = Blank();
    Paint(
        covered, [&](float u, float v) { return StarDistance(u, v, 0.85f, 0.38f, covered); },
        [](float u, float v) {
            const float shine = 0.8f + 0.2f * v - 0.1f * u;
            return Rgba{shine, shine, shine, 1};
        });
    art.Add(Pictures::starCovered, covered);
    art.Add(Pictures::starIcon, covered);

    Picture floor = Blank();
    Paint(floor, RoundedBox(floor, 0.97f, 0.12f), [](float, float) { return Rgba{1, 1, 1, 1}; });
    art.Add(Pictures::floor, floor);

    Picture arrow = Blank();
    Paint(arrow, Circle(arrow, 0.9f), [](float, float) { return Rgba{1, 1, 1, 0.22f}; });
    Paint(
        arrow,
        [&](float u, float v) {
            // A right-pointing triangle: inside all three edges.
            const float e1 = -u - 0.35f;
            const float e2 = (u * 0.5f + std::abs(v)) - 0.3f;
            return std::max(e1, e2) * PixelsPerUnit(arrow);
        },
        [](float, float) {
            return Rgba{1, 1, 1, 1};
        });
    art.Add(Pictures::arrow, arrow);

    Picture panel = Blank();
    Paint(panel, RoundedBox(panel, 1.0f, 0.18f), [](float, float) { return Rgba{1, 1, 1, 1}; });
    art.Add(Pictures::panel, panel);

    Picture button = Blank();
    Paint(button, RoundedBox(button, 1.0f, 0.45f), [](float, float v) {
        const float shade = 0.88f + 0.12f * v;
        return Rgba{shade, shade, shade, 1};
    });
    art.Add(Pictures::button, button);

    // A padlock, for the levels not yet open: a shackle arched over a body with a keyhole.
    Picture lock = Blank();
    const float lk = PixelsPerUnit(lock);
    Paint(
        lock,
        [lk](float u, float v) {
            constexpr float top = 0.14f;  // where the arch meets the straight legs
            const float fromCurve = v > top ? Length(u, v - top) : std::abs(u);
            // The legs end inside the body, which is painted over them.
            return std::max(std::abs(fromCurve - 0.4f) - 0.1f, -0.3f - v) * lk;
        },
        [](float, float v) {
            const float shade = 0.72f + 0.12f * v;
            return Rgba{shade, shade, shade, 1};
        });
    Paint(lock, RoundedRect(lock, 0, -0.36f, 0.64f, 0.5f, 0.16f), [](float, float v) {
        const float shade = 0.9f + 0.1f * (v + 0.36f);
        return Rgba{shade, shade, shade, 1};
    });
    Paint(
        lock,
        [lk](float u, float v) {
            const float hole = Length(u, v + 0.26f) - 0.12f;
            const float slot = std::max(std::abs(u) - 0.05f, std::abs(v + 0.44f) - 0.17f);
            return std::min(hole, slot) * lk;
        },
        [](float, float) {
            return Rgba{0.3f, 0.32f, 0.38f, 1};
        });
    art.Add(Pictures::lock, lock);
    return art;
}

}  // namespace Vorn::App
