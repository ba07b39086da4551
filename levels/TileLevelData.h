// One level as a plain record: board size, the board layer's tiles with their tile ids, the
// floor (background) cells and the move count. Its JSON form is written and read by
// JsonHelper only.
//
// A record is a value: copies are deep, and SetData copies the lists rather than sharing them
// (no caller needs the records to share their lists).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/tiles/Cell.h"

namespace Vorn {

struct TileLevelData {
    // Every coordinate of a cell that a level list may hold lies within -kCellLimit ..
    // kCellLimit: far beyond any board, and far enough from the 32-bit limits that the move
    // rules, the renderer and the tools can step and scale cells without overflow. The reader
    // refuses a list with a cell outside it.
    static constexpr int32_t kCellLimit = 4096;

    // The field order is the order of the keys in the level-list text.
    Size2 size;                   // board width (x) and height (y) in cells
    std::vector<Cell> positions;  // board layer cells that hold a tile; z is 0
    std::vector<int32_t> tiles;   // tile id of positions[i], at the same index
    std::vector<Cell> backTiles;  // background layer (floor) cells; z is 0
    int32_t score = 0;            // the level's move count

    // Copies size, positions, tiles and backTiles from `other`; score is left as it is.
    void SetData(const TileLevelData& other);

    friend bool operator==(const TileLevelData&, const TileLevelData&) = default;
};

}  // namespace Vorn
