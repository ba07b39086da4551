#include "platform/tiles/Grid.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Vorn::Platform {

namespace {
// Converting a float outside int32's range is undefined; a pointer far off screen or a
// camera with no drawable area must still give a cell.
int32_t FloorToCellIndex(float v) {
    if (std::isnan(v))
        return 0;
    const double floored = std::floor(static_cast<double>(v) / Grid::cellSize);
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    if (floored <= lo)
        return std::numeric_limits<int32_t>::min();
    if (floored >= hi)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(floored);
}
}  // namespace

Cell Grid::WorldToCell(Vector3 world) const {
    return {FloorToCellIndex(world.x), FloorToCellIndex(world.y), 0};
}

Vector3 Grid::CellToWorld(Cell cell) const {
    return {static_cast<float>(cell.x) * cellSize, static_cast<float>(cell.y) * cellSize, 0};
}

Vector3 Grid::GetCellCenterWorld(Cell cell) const {
    return CellToWorld(cell) + Vector3{cellSize / 2, cellSize / 2, 0};
}

}  // namespace Vorn::Platform
