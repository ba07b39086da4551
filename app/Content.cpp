#include "app/Content.h"

namespace Vorn::App {

namespace {
Platform::TileRef Kind(const char* name, Platform::Color color) {
    return Platform::TileRef::Make({name, color, name});
}
}  // namespace

Content Content::Make() {
    Content c;
    c.obstacle = Kind("obstacle", {0.29f, 0.31f, 0.38f, 1});
    c.marker = Kind("marker", {0.95f, 0.55f, 0.20f, 1});
    c.tileStar = Kind("star", {1.00f, 0.84f, 0.25f, 1});
    c.tileStarBall = Kind("starBall", {1.00f, 0.93f, 0.55f, 1});
    c.floor = Kind("floor", {0.16f, 0.18f, 0.24f, 1});
    c.bubble = Kind("bubble", {0.30f, 0.70f, 0.95f, 1});
    c.bubbleSelected = Kind("bubbleSelected", {0.55f, 0.90f, 1.00f, 1});
    c.bubbleFail = Kind("bubbleFail", {0.90f, 0.30f, 0.30f, 1});
    return c;
}

}  // namespace Vorn::App
