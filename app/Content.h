// The game's content: its tile kinds, sounds and the shipped level list. The order of
// `levelTiles` is the meaning of a tile id in every level file, so new kinds go at the end.
#pragma once

#include <string_view>
#include <vector>

#include "app/ProceduralSounds.h"
#include "levels/TileLevelData.h"
#include "platform/tiles/TileRef.h"

namespace Vorn::App {

// The shipped level list (assets/levels.json), embedded at build time.
extern const std::string_view defaultLevels;

struct Content {
    Platform::TileRef obstacle;
    Platform::TileRef marker;        // a ball's start cell
    Platform::TileRef tileStar;      // a star cell
    Platform::TileRef tileStarBall;  // a star cell with a ball on it
    Platform::TileRef floor;
    Platform::TileRef bubble;
    Platform::TileRef bubbleSelected;
    Platform::TileRef bubbleFail;

    Sounds sounds;
    // `defaultLevels` read, as the level store would read it.
    std::vector<TileLevelData> levels;

    // Tile id i of a level file is levelTiles()[i].
    std::vector<Platform::TileRef> levelTiles() const {
        return {obstacle, marker, tileStar, tileStarBall};
    }

    static Content Make();
};

}  // namespace Vorn::App
