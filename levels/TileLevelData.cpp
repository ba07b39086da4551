/*
 * Copies a level's board layout between records; copying a record onto itself changes nothing.
 */
#include "levels/TileLevelData.h"

namespace Vorn {

void TileLevelData::SetData(const TileLevelData& other) {
    if (this == &other) {
        return;
    }
    size = other.size;
    positions = other.positions;
    tiles = other.tiles;
    backTiles = other.backTiles;
}

}  // namespace Vorn
