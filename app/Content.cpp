#include "app/Content.h"

#include "app/ProceduralArt.h"
#include "levels/JsonHelper.h"

namespace Vorn::App {

namespace {
Platform::TileRef Kind(const char* name, const char* picture, Platform::Color color) {
    return Platform::TileRef::Make({name, color, picture});
}
}  // namespace

// The pictures are light and neutral; these tints give the board its colours: cool balls on
// a slate floor, warm stars, obstacles a step lighter than the floor so they read as walls.
Content Content::Make() {
    Content c;
    c.obstacle = Kind("obstacle", Pictures::obstacle, {0.44f, 0.48f, 0.58f, 1});
    // A start marker becomes a ball when play begins; the editor shows it as one.
    c.marker = Kind("marker", Pictures::ball, {0.96f, 0.62f, 0.30f, 1});
    c.tileStar = Kind("star", Pictures::star, {1.00f, 0.84f, 0.30f, 1});
    c.tileStarBall = Kind("starBall", Pictures::starCovered, {1.00f, 0.80f, 0.25f, 1});
    c.floor = Kind("floor", Pictures::floor, {0.17f, 0.20f, 0.27f, 1});
    c.bubble = Kind("bubble", Pictures::ball, {0.36f, 0.70f, 0.96f, 1});
    c.bubbleSelected = Kind("bubbleSelected", Pictures::ballSelected, {0.58f, 0.88f, 1.00f, 1});
    c.bubbleFail = Kind("bubbleFail", Pictures::ballFail, {0.93f, 0.36f, 0.36f, 1});
    c.sounds = Sounds::Make();
    c.levels = JsonHelper::FromJson(defaultLevels);
    return c;
}

}  // namespace Vorn::App
